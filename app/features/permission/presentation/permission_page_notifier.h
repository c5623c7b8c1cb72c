#pragma once

#include "core/utils/app_permission.h"

#include <QCoro/QCoroTask>

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace vorna {

// The statuses of the three permissions the application asks for, read side by side. The
// newest refresh wins: an older one that ends later changes nothing.
class PermissionPageNotifier final : public QObject
{
    Q_OBJECT

public:
    using Read = std::function<QCoro::Task<PermissionStatus>()>;
    struct Reads
    {
        Read location;
        Read notification;
        Read camera;
    };
    static constexpr std::chrono::seconds kReadLimit{3};

    // reads: default the permission service's, through AppPermission.
    explicit PermissionPageNotifier(Reads reads = {}, QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    // None: unknown (the read failed or took longer than kReadLimit).
    std::optional<PermissionStatus> locationStatus() const { return m_location; }
    std::optional<PermissionStatus> notificationStatus() const { return m_notification; }
    std::optional<PermissionStatus> cameraStatus() const { return m_camera; }

    QCoro::Task<void> refresh();

    // One read within kReadLimit on the app's clock; none when it fails or is late.
    static QCoro::Task<std::optional<PermissionStatus>> settle(Read read);

signals:
    void changed();

private:
    Reads m_reads;
    bool m_loading = true;
    quint64 m_ticket = 0;
    std::optional<PermissionStatus> m_location;
    std::optional<PermissionStatus> m_notification;
    std::optional<PermissionStatus> m_camera;
};

}  // namespace vorna
