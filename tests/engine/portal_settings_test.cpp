// The desktop's accessibility settings read from the XDG desktop settings portal, and told
// to the app side of the settings channel.
#include "desktop_accessibility.h"
#include "desktop_settings_channel.h"
#include "portal_settings_reader.h"
#include "run_task.h"

#include <vorna/engine/messenger.h>
#include <vorna/engine/settings_channel.h>

#include <nlohmann/json.hpp>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

using PortalValues = QMap<QString, QVariantMap>;

namespace vorna::engine {
namespace {

// One setting as the portal names it: a group, a key within it and a value of whatever type the
// desktop sent.
struct PortalValue
{
    const char *group;
    const char *key;
    QVariant value;
};

const char kInterface[] = "org.gnome.desktop.interface";
const char kA11y[] = "org.gnome.desktop.a11y.interface";
const char kAppearance[] = "org.freedesktop.appearance";

TEST(PortalAccessibilityTest, ThePortalsValuesGiveTheDesktopsSettings)
{
    // Values of the wrong type are ignored and not converted, as with the text size "2" or the
    // string "false", and so is a text size of 0. A value wrapped in a D-Bus variant counts like a
    // plain one. High contrast is on when either of its two sources asks for it, so a contrast of
    // 0 doesn't cancel the theme.
    const struct
    {
        const char *name;
        // Taken in this order, so a later value for the same key replaces the earlier one, as when
        // a setting is turned off again.
        std::vector<PortalValue> values;
        // The expected result. Fields that a row leaves out keep their defaults, and {} means that
        // nothing was changed.
        DesktopAccessibility settings;
    } cases[] = {
        {"nothing said", {}, {}},
        {"larger text", {{kInterface, "text-scaling-factor", 1.25}}, {.textScaleFactor = 1.25}},
        {"larger text in a variant",
         {{kInterface, "text-scaling-factor", QVariant::fromValue(QDBusVariant(1.5))}},
         {.textScaleFactor = 1.5}},
        {"a text size as text", {{kInterface, "text-scaling-factor", QStringLiteral("2")}}, {}},
        {"no text size", {{kInterface, "text-scaling-factor", 0.0}}, {}},
        {"animations off", {{kInterface, "enable-animations", false}}, {.disableAnimations = true}},
        {"animations on", {{kInterface, "enable-animations", true}}, {}},
        {"animations as text", {{kInterface, "enable-animations", QStringLiteral("false")}}, {}},
        {"high-contrast theme", {{kA11y, "high-contrast", true}}, {.highContrast = true}},
        {"higher contrast preferred",
         {{kAppearance, "contrast", QVariant::fromValue(1u)}},
         {.highContrast = true}},
        {"no contrast preference", {{kAppearance, "contrast", QVariant::fromValue(0u)}}, {}},
        {"either contrast setting",
         {{kA11y, "high-contrast", true}, {kAppearance, "contrast", QVariant::fromValue(0u)}},
         {.highContrast = true}},
        {"a setting turned off again",
         {{kA11y, "high-contrast", true}, {kA11y, "high-contrast", false}},
         {}},
        {"a key of another namespace", {{kA11y, "enable-animations", false}}, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PortalAccessibility portal;
        for (const PortalValue &value : testCase.values)
            portal.take(QString::fromLatin1(value.group), QString::fromLatin1(value.key),
                        value.value);
        // Compares all the settings, so a value that moved the wrong one fails too.
        EXPECT_EQ(portal.values(), testCase.settings);
    }
}

// The portal's settings object as a desktop serves it.
class FakePortalSettings final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Filled by a test before servePortal() moves the object to its own thread.
    PortalValues values;
    // Written on the portal's thread. The test looks at it only after the answer to that call has
    // come back.
    QStringList askedFor;

public Q_SLOTS:
    // Exported as a D-Bus method because it is a public slot, under the interface named in the
    // class info above. Its name and parameter types are part of what callers match on.
    QMap<QString, QVariantMap> ReadAll(const QStringList &namespaces)
    {
        askedFor = namespaces;
        return values;
    }
};

// The app's side of the settings channel, keeping each change it is told of in told.
MethodChannel appSide(Messenger &messenger, std::vector<nlohmann::ordered_json> &told)
{
    MethodChannel app(QString::fromLatin1(settings::kChannel), ChannelSide::App, messenger);
    // The handler writes through a reference, so the vector must outlive the channel. The tests
    // declare told before the channel for that reason.
    app.setMethodCallHandler(
        [&told](QString method,
                nlohmann::ordered_json values) -> QCoro::Task<nlohmann::ordered_json> {
            // Other methods are answered with null too, but leave no trace in told.
            if (method == QLatin1String(settings::kChanged))
                told.push_back(std::move(values));
            co_return nlohmann::ordered_json();
        });
    return app;
}

// A session bus of the test's own, as the desktop runs one, with no services to start.
class PrivateBusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Qt can't marshal this nested map type over D-Bus until it is registered.
        qDBusRegisterMetaType<PortalValues>();
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // Skipping here still runs TearDown(), which copes with a daemon and a portal thread that
        // were never started.
        if (daemon.isEmpty())
            GTEST_SKIP() << "no dbus-daemon on this machine";
        QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                         .arg(m_folder.path())
                         .toUtf8());
        // Closing flushes the file, which the daemon reads as it starts.
        config.close();
        // Without forking, the daemon stays the child process that TearDown() can kill. It prints
        // its address on standard output, where the lines below pick it up.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config.fileName(),
                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        // The address is written only once the bus is listening, so a complete line also means
        // that clients may connect.
        ASSERT_TRUE(test::waitUntil([this] { return m_daemon.canReadLine(); }));
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    void TearDown() override
    {
        // Qt keeps connections by name for the whole process. Without this the next test would get
        // the old "engine" connection, to a bus that is gone, instead of a new one.
        for (const QString &name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        // Only an object's own thread may move it elsewhere, so the move is queued to the portal's
        // thread and waited for. That needs its event loop, so quit() has to come afterwards.
        if (m_portalThread.isRunning()) {
            // Back to this thread, which deletes it.
            QMetaObject::invokeMethod(
                &m_portal,
                [this] { m_portal.moveToThread(QCoreApplication::instance()->thread()); },
                Qt::BlockingQueuedConnection);
            m_portalThread.quit();
            m_portalThread.wait();
        }
        m_daemon.kill();
        // Waits for the process to end before the folder with its socket and configuration is
        // removed.
        m_daemon.waitForFinished();
    }

    // Remembers the name, so that TearDown() can close the connection.
    QDBusConnection connect(const QString &name)
    {
        m_connections.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }
    // Serves the portal on a connection and a thread of its own: the engine waits for the
    // first read's answer on this one.
    void servePortal()
    {
        m_portal.moveToThread(&m_portalThread);
        m_portalThread.start();
        // A QDBusConnection is only a handle. The connection itself lives on under its name, which
        // is how changeSetting() finds it again.
        QDBusConnection portal = connect(QStringLiteral("portal"));
        ASSERT_TRUE(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ASSERT_TRUE(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                          &m_portal, QDBusConnection::ExportAllSlots));
    }
    // Sends the signal a desktop sends when a setting changes. It leaves m_portal.values alone, so
    // a new ReadAll would still give the old value.
    void changeSetting(const QString &group, const QString &key, const QVariant &value)
    {
        QDBusMessage changed = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        // The signal's third argument has to be a variant on the wire, hence the extra wrapping.
        changed << group << key << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(QDBusConnection(QStringLiteral("portal")).send(changed));
    }

    // The first member, so the last to be destroyed: the daemon's configuration and socket lie in
    // it.
    QTemporaryDir m_folder;
    FakePortalSettings m_portal;
    QThread m_portalThread;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

TEST_F(PrivateBusTest, TheChannelAnswersThePortalsSettingsAndTellsTheAppOfEachChange)
{
    // The color scheme is a key that the channel has no use for. It is here to show that it
    // changes nothing in the answer.
    m_portal.values = {
        {QString::fromLatin1(kInterface),
         {{QStringLiteral("text-scaling-factor"), 1.25},
          {QStringLiteral("enable-animations"), false},
          {QStringLiteral("color-scheme"), QVariant::fromValue(1u)}}},
        {QString::fromLatin1(kAppearance), {{QStringLiteral("contrast"), QVariant::fromValue(1u)}}},
    };
    // The portal has to be on the bus before the channel is made, or its first read would find
    // nobody.
    servePortal();
    Messenger messenger;
    DesktopSettingsChannel channel(messenger, connect(QStringLiteral("engine")));
    std::vector<nlohmann::ordered_json> told;
    MethodChannel app = appSide(messenger, told);

    const nlohmann::ordered_json read =
        test::runTask(app.invokeMethod(QString::fromLatin1(settings::kRead)));
    EXPECT_EQ(read, (DesktopAccessibility{
                         .textScaleFactor = 1.25, .highContrast = true, .disableAnimations = true})
                        .toJson());
    // Pins the exact text as well: all five keys in order, including the two that this portal said
    // nothing about.
    EXPECT_EQ(read.dump(), R"({"textScaleFactor":1.25,"boldText":false,"highContrast":true,)"
                           R"("disableAnimations":true,"reduceMotion":false})");
    EXPECT_EQ(m_portal.askedFor, PortalAccessibility::namespaces());
    // The first read's answer differs from the defaults: the app side is told of it too.
    ASSERT_TRUE(test::waitUntil([&told] { return told.size() == 1; }));
    EXPECT_EQ(told.back(), read);

    // Emptied so that the next wait can be met only by a change told from here on.
    told.clear();
    changeSetting(QString::fromLatin1(kInterface), QStringLiteral("text-scaling-factor"), 1.5);
    ASSERT_TRUE(test::waitUntil([&told] { return !told.empty(); }));
    EXPECT_EQ(told.back().at(settings::kTextScaleFactor), 1.5);
    // A change is told with all the settings, so the contrast from the first read must still be
    // there beside the new text size.
    EXPECT_EQ(told.back().at(settings::kHighContrast), true);

    // A value that changes nothing read here tells nothing.
    changeSetting(QString::fromLatin1(kInterface), QStringLiteral("color-scheme"),
                  QVariant::fromValue(2u));
    // Sent after the color scheme on the same connection, so it arrives after it. Once it has been
    // told, told holds two entries, the text size and this one; a color scheme that was told would
    // have made a third.
    changeSetting(QString::fromLatin1(kAppearance), QStringLiteral("contrast"),
                  QVariant::fromValue(0u));
    ASSERT_TRUE(test::waitUntil([&told] { return told.size() == 2; }));
    EXPECT_EQ(told.back().at(settings::kHighContrast), false);
}

// The connection is made by a function that sleeps first. Neither making the channel nor the first
// read may wait for it without limit, and the real settings must still arrive in the end.
TEST_F(PrivateBusTest, ABusSlowToConnectHoldsUpNothingAndItsSettingsComeAtTheLatestAsAChange)
{
    m_portal.values = {{QString::fromLatin1(kInterface),
                        {{QStringLiteral("text-scaling-factor"), 1.25}}}};
    servePortal();
    const struct
    {
        const char *name;
        // 200 ms falls within the second that the first read waits, so it already gives 1.25. 1400
        // ms falls outside, so the read gives the default 1.0 and 1.25 follows as a change.
        int connectingMs;
        double firstRead;
    } cases[] = {
        {"connected within the first read's second", 200, 1.25},
        {"connected after it: the defaults first", 1400, 1.0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case needs a connection name of its own, because connecting under a name in use
        // gives back the existing connection.
        const QString name = QString::fromLatin1(testCase.name);
        // Noted by hand because the function below connects without going through connect().
        m_connections.append(name);
        Messenger messenger;
        QElapsedTimer made;
        made.start();
        // Captures copies, so the function depends on neither the fixture nor the loop's variables
        // while it runs.
        DesktopSettingsChannel channel(
            messenger, [address = m_address, name, ms = testCase.connectingMs] {
                QThread::msleep(ms);
                return QDBusConnection::connectToBus(address, name);
            });
        // Even the quicker connection takes 200 ms, so returning within 100 ms shows that the
        // constructor didn't wait for it.
        EXPECT_LT(made.elapsed(), 100);
        std::vector<nlohmann::ordered_json> told;
        MethodChannel app = appSide(messenger, told);

        const nlohmann::ordered_json read =
            test::runTask(app.invokeMethod(QString::fromLatin1(settings::kRead)));
        EXPECT_EQ(read.at(settings::kTextScaleFactor), testCase.firstRead);
        // Holds for both rows: a first read that differs from the defaults is told as a change as
        // well.
        ASSERT_TRUE(test::waitUntil([&told] {
            return !told.empty() && told.back().at(settings::kTextScaleFactor) == 1.25;
        }));
    }
}

TEST_F(PrivateBusTest, WithoutPortalOrBusTheSettingsAreTheDefaults)
{
    const struct
    {
        const char *name;
        // A name that was never connected gives a handle that isn't connected, which stands for a
        // desktop without a session bus.
        QDBusConnection connection;
    } cases[] = {
        {"a bus without the portal", connect(QStringLiteral("engine"))},
        {"no bus", QDBusConnection(QStringLiteral("no such connection"))},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Messenger messenger;
        DesktopSettingsChannel channel(messenger, testCase.connection);
        MethodChannel app(QString::fromLatin1(settings::kChannel), ChannelSide::App, messenger);
        // The read must still be answered, with the defaults and not with a failure.
        EXPECT_EQ(test::runTask(app.invokeMethod(QString::fromLatin1(settings::kRead))),
                  DesktopAccessibility().toJson());
    }
}

}  // namespace
}  // namespace vorna::engine

#include "portal_settings_test.moc"
