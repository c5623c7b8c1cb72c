#pragma once

#include "desktop_accessibility.h"

#include <QCoro/QCoroTask>

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>

class QDBusMessage;
class QDBusVariant;

namespace vorna::engine {

// Reads the desktop's accessibility settings from the XDG desktop settings portal on a
// D-Bus connection and follows their changes. The first read is asked for when the reader
// is made and answers on its own while the engine starts; where no bus or no portal
// answers, the settings stay at their defaults.
class PortalSettingsReader final : public QObject
{
    Q_OBJECT

public:
    explicit PortalSettingsReader(QDBusConnection connection);
    ~PortalSettingsReader() override;

    // The settings as last read.
    DesktopAccessibility values() const { return m_portal.values(); }
    // The settings once the first read has answered (at most a second after the reader was
    // made), without holding up the event loop meanwhile.
    QCoro::Task<DesktopAccessibility> firstValues();

Q_SIGNALS:
    // The settings changed.
    void changed();
    void firstReadTaken();

private Q_SLOTS:
    void takeChange(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void takeFirstRead();
    void readAll(const QDBusMessage &reply);
    void publishIfChanged(const DesktopAccessibility &before);

    QDBusConnection m_connection;
    QDBusPendingCall m_firstRead;
    bool m_firstReadTaken = false;
    PortalAccessibility m_portal;
};

}  // namespace vorna::engine
