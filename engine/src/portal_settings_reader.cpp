/*
 * Reads the accessibility settings from the desktop portal over D-Bus and follows their changes.
 * Both constructors lead to follow(), which subscribes to changes, asks for all values and lets
 * takeFirstRead() store the answer. A first read that fails or takes too long still ends, so
 * firstValues() does not wait forever. Values from the first read and from change signals pass
 * through the same comparison, and changed() is emitted only when the result differs.
 */
#include "portal_settings_reader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <utility>

#include <QCoro/QCoroSignal>

namespace vorna::engine {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
// The portal answers in milliseconds; the app's first screen waits no longer than this.
constexpr int kFirstReadLimitMs = 1000;

QDBusPendingCall askForAll(const QDBusConnection &connection)
{
    QDBusMessage readAll = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("ReadAll"));
    readAll << PortalAccessibility::namespaces();
    return connection.asyncCall(readAll, kFirstReadLimitMs);
}

}  // namespace

// The pending call needs some value until follow() makes the real one, so it starts as an already
// completed call.
PortalSettingsReader::PortalSettingsReader(QDBusConnection connection)
    : m_firstRead(QDBusPendingCall::fromCompletedCall(QDBusMessage()))
{
    follow(std::move(connection));
}

PortalSettingsReader::PortalSettingsReader(Connect connect)
    : m_firstRead(QDBusPendingCall::fromCompletedCall(QDBusMessage()))
    , m_connecting([this, connect = std::move(connect)] {
        QDBusConnection connection = connect();
        // Queued to the reader's own thread, so that follow() and all state it touches stay off
        // the connecting thread.
        QMetaObject::invokeMethod(
            this, [this, connection] { follow(connection); }, Qt::QueuedConnection);
    })
{
    // The first read's limit counts from here: a bus slow to connect holds up no screen.
    QTimer::singleShot(kFirstReadLimitMs, this, &PortalSettingsReader::endFirstRead);
}

PortalSettingsReader::~PortalSettingsReader()
{
    // Blocks for as long as the connection is still being made.
    if (m_connecting.joinable())
        m_connecting.join();
}

void PortalSettingsReader::follow(QDBusConnection connection)
{
    m_connection = std::move(connection);
    if (!m_connection.isConnected()) {
        // Nothing will answer without a bus, so waiting reads are released at once with the
        // defaults.
        endFirstRead();
        return;
    }
    // Changes are followed before the first read, so that none falls between the two.
    m_connection.connect(kPortalService, kPortalPath, kSettingsInterface,
                         QStringLiteral("SettingChanged"), this,
                         SLOT(takeChange(QString, QString, QDBusVariant)));
    m_firstRead = askForAll(m_connection);
    auto *watcher = new QDBusPendingCallWatcher(m_firstRead, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        takeFirstRead();
    });
}

QCoro::Task<DesktopAccessibility> PortalSettingsReader::firstValues()
{
    // The signal comes only once, so a caller that awaited it after the first read had ended would
    // never resume.
    if (!m_firstReadTaken)
        co_await qCoro(this, &PortalSettingsReader::firstReadTaken);
    co_return m_portal.values();
}

void PortalSettingsReader::takeFirstRead()
{
    // An answer after the limit still counts, as a change.
    readAll(m_firstRead.reply());
    // Comes after the values are stored, so that a resumed firstValues() sees them. If connecting
    // takes 700 ms and the portal another 500, the timer has already released the waiting reads at
    // 1000 ms; the values arriving at 1200 are then announced by changed() alone.
    endFirstRead();
}

void PortalSettingsReader::endFirstRead()
{
    // The timer, a missing bus and the answer can each get here; the first one emits and the
    // others return.
    if (std::exchange(m_firstReadTaken, true))
        return;
    Q_EMIT firstReadTaken();
}

void PortalSettingsReader::readAll(const QDBusMessage &reply)
{
    // An error, a timeout or an empty reply leaves the settings as they were.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    const DesktopAccessibility before = m_portal.values();
    // a{sa{sv}}: the values of each namespace.
    const QDBusArgument all = reply.arguments().constFirst().value<QDBusArgument>();
    // A reply of another shape is ignored before any of it is unpacked.
    if (all.currentType() != QDBusArgument::MapType)
        return;
    all.beginMap();
    while (!all.atEnd()) {
        QString group;
        QVariantMap values;
        // `all` is const, which selects the overloads that read an entry rather than those that
        // write one.
        all.beginMapEntry();
        all >> group >> values;
        all.endMapEntry();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            m_portal.take(group, value.key(), value.value());
    }
    all.endMap();
    // Compared once after the whole map, so several new values cause one signal, not one each.
    publishIfChanged(before);
}

void PortalSettingsReader::takeChange(const QString &group, const QString &key,
                                      const QDBusVariant &value)
{
    const DesktopAccessibility before = m_portal.values();
    m_portal.take(group, key, value.variant());
    publishIfChanged(before);
}

void PortalSettingsReader::publishIfChanged(const DesktopAccessibility &before)
{
    // A text scale going from 1.0 to 1.25 is announced; the same 1.25 sent again is not, nor is a
    // key that take() ignores.
    if (m_portal.values() != before)
        Q_EMIT changed();
}

}  // namespace vorna::engine
