/*
 * Calls the geolocation plugin over its method channel, with a scripted position source in place
 * of a device. A test first installs the plugin with a factory for its source, then calls from the
 * app's side of the same messenger; the answer comes back as JSON or as a MethodFailure with a
 * code. The source emits its signals from timers, so a position request needs a running event loop
 * to finish.
 */
#include "run_task.h"

#include "geolocation/geolocation_plugin.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QGeoPositionInfoSource>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorna;
using nlohmann::ordered_json;

namespace {

// A positioning source that answers the next request with the fix it holds, or lets
// the request time out as a real source does.
class ScriptedSource final : public QGeoPositionInfoSource
{
public:
    explicit ScriptedSource(QObject *parent)
        : QGeoPositionInfoSource(parent)
    {}

    // Good for one request: the first takes it, and a second request without a new fix runs into
    // the timeout.
    std::optional<QGeoPositionInfo> nextFix;

    void requestUpdate(int timeout) override
    {
        if (nextFix) {
            // The exchange empties nextFix as it hands over the value. Storing it in m_last before
            // the signal means lastKnownPosition already agrees with what listeners receive.
            m_last = *std::exchange(nextFix, std::nullopt);
            // The zero timer emits after requestUpdate has returned, so a caller that starts to
            // wait after making its request still gets the signal. With this as context, a
            // destroyed source emits nothing.
            QTimer::singleShot(0, this, [this] { Q_EMIT positionUpdated(m_last); });
        } else {
            QTimer::singleShot(timeout, this, [this] { Q_EMIT errorOccurred(UpdateTimeoutError); });
        }
    }
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return m_last; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}

private:
    QGeoPositionInfo m_last;
};

class GeolocationTest : public testing::Test
{
protected:
    // Declared first so that it is destroyed last, after the channel and the plugin that use it.
    engine::Messenger messenger;
    engine::MethodChannel channel{QString::fromLatin1(channels::kGeolocation),
                                  engine::ChannelSide::App, messenger};
    std::unique_ptr<plugins::GeolocationPlugin> plugin;

    // Has to run before call, since until then the plugin is not on the messenger.
    void install(plugins::GeolocationPlugin::SourceFactory factory)
    {
        plugin = std::make_unique<plugins::GeolocationPlugin>(std::move(factory));
        plugin->install(messenger);
    }

    ordered_json call(const char *method, ordered_json arguments = {})
    {
        return test::runTask(channel.invokeMethod(QString::fromLatin1(method), arguments));
    }

    // Gives a text that is no expected code when the call succeeds, so a missing failure shows up
    // in the comparison. Exceptions of other types pass through and fail the test.
    QString failureOf(const char *method, ordered_json arguments)
    {
        try {
            call(method, std::move(arguments));
        } catch (const engine::MethodFailure &failure) {
            return failure.code();
        }
        return QStringLiteral("no failure");
    }
};

TEST_F(GeolocationTest, WithoutAPositioningSourceTheServiceIsOff)
{
    // A null source turns the service off but leaves the permission answer as it is; only the
    // request for a current position fails.
    install([](QObject *) { return nullptr; });
    EXPECT_EQ(call("checkPermission"), "whileInUse");
    EXPECT_EQ(call("isLocationServiceEnabled"), false);
    EXPECT_TRUE(call("getLastKnownPosition").is_null());
    EXPECT_EQ(failureOf("getCurrentPosition", {{"accuracy", "low"}, {"timeLimitMs", 100}}),
              QStringLiteral("serviceDisabled"));
}

TEST_F(GeolocationTest, AnswersTheNextFixOrTimesOutWithinItsLimit)
{
    install([](QObject *parent) {
        // The parent owns the source, as with any QObject, so it is not deleted here.
        auto *source = new ScriptedSource(parent);
        source->nextFix =
            QGeoPositionInfo(QGeoCoordinate(27.7172, 85.3240), QDateTime::currentDateTimeUtc());
        return source;
    });
    EXPECT_EQ(call("isLocationServiceEnabled"), true);
    const ordered_json fix =
        call("getCurrentPosition", {{"accuracy", "high"}, {"timeLimitMs", 2000}});
    EXPECT_NEAR(fix["latitude"].get<double>(), 27.7172, 1e-4);
    EXPECT_NEAR(fix["longitude"].get<double>(), 85.3240, 1e-4);
    EXPECT_TRUE(fix["timestamp"].is_number_integer());
    EXPECT_FALSE(call("getLastKnownPosition").is_null());

    // Nothing more arrives: the request ends at its limit as a timeout.
    EXPECT_EQ(failureOf("getCurrentPosition", {{"accuracy", "medium"}, {"timeLimitMs", 150}}),
              QStringLiteral("timeout"));
}

}  // namespace
