#pragma once

#include "desktop_accessibility.h"

#include <QCoro/QCoroTask>

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>

#include <functional>
#include <thread>

class QDBusMessage;
class QDBusVariant;

namespace vorna::engine {

// Reads the desktop's accessibility settings from the XDG desktop settings portal on a
// D-Bus connection and follows their changes. The first read is asked for when the reader
// has its connection and answers on its own while the engine starts; where no bus or no
// portal answers, the settings stay at their defaults.
class PortalSettingsReader final : public QObject
{
    Q_OBJECT

public:
    // Makes a connection, blocking the thread it runs on while it does.
    using Connect = std::function<QDBusConnection()>;

    explicit PortalSettingsReader(QDBusConnection connection);
    // Makes its connection on a thread of its own: connecting to a bus takes milliseconds
    // (where none runs, a failed launch of one) that the event loop's thread would wait.
    explicit PortalSettingsReader(Connect connect);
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
    void follow(QDBusConnection connection);
    void takeFirstRead();
    // The first read is over, answered or not: firstValues() gives what was read.
    void endFirstRead();
    void readAll(const QDBusMessage &reply);
    void publishIfChanged(const DesktopAccessibility &before);

    QDBusConnection m_connection = QDBusConnection(QString());
    QDBusPendingCall m_firstRead;
    bool m_firstReadTaken = false;
    PortalAccessibility m_portal;
    // Joined before the reader goes, so that what it posts finds the reader or nothing.
    std::thread m_connecting;
};

}  // namespace vorna::engine
