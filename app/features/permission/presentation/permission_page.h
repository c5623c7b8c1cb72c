#pragma once

#include "permission_page_notifier.h"

#include <QWidget>

#include <array>

namespace vorna {

class IgnitingFlame;
class PermissionRow;
class ReadStateView;
class WindowLifecycle;

// The location, notification and camera permissions with their states, why each is
// wanted and the action that can change it. Read again whenever the window comes back.
class PermissionPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionPage(PermissionPageNotifier::Reads reads = {}, QWidget *parent = nullptr);

    PermissionPageNotifier &notifier() const { return *m_notifier; }
    PermissionRow *locationRow() const { return m_rows[0]; }
    PermissionRow *notificationRow() const { return m_rows[1]; }
    PermissionRow *cameraRow() const { return m_rows[2]; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showState();
    QCoro::Task<void> reload();
    QCoro::Task<void> act(int row);

    PermissionPageNotifier *m_notifier;
    IgnitingFlame *m_loader = nullptr;
    QWidget *m_list = nullptr;
    std::array<PermissionRow *, 3> m_rows{};
    WindowLifecycle *m_lifecycle = nullptr;
};

}  // namespace vorna
