/*
 * Checks how permission requests and position reads turn platform answers into results, fallbacks
 * and failures. Fake channels script the permission and geolocation answers, and a fake clock
 * decides when an open prompt ends and how old a position is. A test scripts its handlers, runs a
 * coroutine to its end, then compares the outcome and often the calls that got through. Channel
 * names are shared by the tests, so the test that sets a handler directly on the current messenger
 * takes it off again at its end.
 */
#include "core/utils/app_permission.h"
#include "fake_clock.h"
#include "fake_platform_channel.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vorna;
using namespace std::chrono_literals;
using nlohmann::ordered_json;

engine::MethodFailure platformError(const char *code)
{
    return engine::MethodFailure::error(QString::fromLatin1(code), QStringLiteral("scripted"));
}

// Runs a task that should fail and gives the message of its LocationError, or "no error" when it
// finishes normally. It also checks on the way that what() is that message behind "Exception: ".
// Exceptions of other types pass through and fail the test.
template <typename T> QString errorOf(QCoro::Task<T> task)
{
    try {
        test::runTask(std::move(task));
    } catch (const LocationError &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Exception: ") + error.message());
        return error.message();
    }
    return QStringLiteral("no error");
}

TEST(PermissionQueueTest, RequestsReachTheSystemOneAfterAnother)
{
    test::FakeClock clock;
    // Shared by the test and the handler. The handler's started count doubles as the index of a
    // prompt, and mostOpen keeps the highest number of prompts open at one time.
    struct Prompts
    {
        int open = 0;
        int mostOpen = 0;
        int started = 0;
        std::vector<QString> methods;
    };
    auto prompts = std::make_shared<Prompts>();
    engine::Messenger &messenger = engine::Messenger::current();
    const QString channel = QString::fromLatin1(channels::kPermissions);
    // Each prompt stays open for a second; the first fails as a busy platform would.
    messenger.setHandler(engine::ChannelSide::Platform, channel,
                         [prompts](QString method, ordered_json) -> QCoro::Task<ordered_json> {
                             prompts->methods.push_back(method);
                             // A status read is answered at once and leaves the counters alone, so
                             // the prompt indexes count requests only.
                             if (method == QLatin1String("status"))
                                 co_return ordered_json("granted");
                             const int index = prompts->started++;
                             // The increment comes first, so the maximum includes the prompt that
                             // is just opening.
                             prompts->mostOpen = std::max(prompts->mostOpen, ++prompts->open);
                             // Sleeps on the fake clock, so the prompt stays open until the test
                             // advances time by a second.
                             co_await Clock::current().sleep(1s);
                             --prompts->open;
                             if (index == 0)
                                 throw platformError("busy");
                             co_return ordered_json("denied");
                         });
    AppPermission permission;
    // QCoro tasks start running when they are called, so the second request is already waiting
    // while the first prompt is open.
    auto first = permission.checkCamera();
    auto second = permission.checkCamera();
    ASSERT_TRUE(test::waitUntil([&] { return prompts->open == 1; }));
    // Gives a second prompt the chance to open too early; without this the count below could pass
    // just because nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->started, 1);
    clock.advance(1s);
    EXPECT_TRUE(test::runTask(std::move(first)));  // the status read after the failure
    // The second sleep begins only when its prompt opens. Advancing the clock before that would
    // not shorten it, and the task would never finish.
    ASSERT_TRUE(test::waitUntil([&] { return prompts->started == 2; }));
    clock.advance(1s);
    EXPECT_FALSE(test::runTask(std::move(second)));
    EXPECT_EQ(prompts->mostOpen, 1);
    // Only the failed first request is followed by a status read. The second got a plain "denied",
    // which is an answer and not an error.
    EXPECT_EQ(prompts->methods,
              (std::vector<QString>{QStringLiteral("request"), QStringLiteral("status"),
                                    QStringLiteral("request")}));
    // Captures of a coroutine lambda live in the lambda object and not in the coroutine frame, so
    // the handler is removed only after both requests have finished.
    messenger.setHandler(engine::ChannelSide::Platform, channel, {});
}

TEST(PermissionQueueTest, OnlyAPlatformErrorFallsBackToTheStatus)
{
    test::FakePlatformChannel permissions(QString::fromLatin1(channels::kPermissions));
    permissions.on(QStringLiteral("status"), [](const ordered_json &) { return "provisional"; });
    permissions.on(QStringLiteral("request"), [](const ordered_json &) { return "sideways"; });
    // "sideways" is no known status, but it is an answer and not a platform error. The
    // "provisional" that a status read would give must therefore not rescue the request.
    EXPECT_THROW(test::runTask(requestPermission(Permission::camera)), std::runtime_error);
    // A second fake on the same channel name with nothing scripted yet, so the request ends in a
    // MethodFailure that reaches the caller.
    test::FakePlatformChannel none(QString::fromLatin1(channels::kPermissions));
    EXPECT_THROW(test::runTask(requestPermission(Permission::camera)), engine::MethodFailure);
    // A failed request does not hold the queue.
    none.on(QStringLiteral("request"), [](const ordered_json &arguments) {
        EXPECT_EQ(arguments, ordered_json({{"permission", "notification"}}));
        return "limited";
    });
    // "limited" is enough for notifications, so the check answers true.
    EXPECT_TRUE(test::runTask(AppPermission().checkNotification()));
}

TEST(AppPermissionTest, CheckLocationNeedsThePermissionAndTheService)
{
    // Each row pairs a permission answer with a service answer. Only granted or limited together
    // with an enabled service gives true; denied and permanentlyDenied share one message.
    const struct
    {
        const char *status;
        const char *service;
        const char *error;  // null: true
    } cases[] = {
        {"granted", "enabled", nullptr},
        {"limited", "enabled", nullptr},
        {"granted", "disabled",
         "Location services are disabled. Please enable location services in your device "
         "settings."},
        {"denied", "enabled",
         "Location permission not granted. Please grant location permission in settings."},
        {"permanentlyDenied", "enabled",
         "Location permission not granted. Please grant location permission in settings."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.status) + " " + row.service);
        test::FakePlatformChannel permissions(QString::fromLatin1(channels::kPermissions));
        // The handlers capture row by reference. That holds because the fake channel is made anew
        // in each round and is gone before the next row begins.
        permissions.on(QStringLiteral("request"), [&](const ordered_json &) { return row.status; });
        permissions.on(QStringLiteral("serviceStatus"),
                       [&](const ordered_json &) { return row.service; });
        if (row.error) {
            EXPECT_EQ(errorOf(AppPermission().checkLocation()), QString::fromUtf8(row.error));
        } else {
            EXPECT_TRUE(test::runTask(AppPermission().checkLocation()));
        }
    }
}

TEST(AppPermissionTest, StatusReadsDoNotAsk)
{
    test::FakePlatformChannel permissions(QString::fromLatin1(channels::kPermissions));
    // Location alone reads as permanentlyDenied and the others as provisional, so a mix-up of
    // permission names would change the results below. For notifications, provisional counts as
    // granted.
    permissions.on(QStringLiteral("status"), [](const ordered_json &arguments) {
        return arguments["permission"] == "location" ? "permanentlyDenied" : "provisional";
    });
    AppPermission permission;
    EXPECT_TRUE(test::runTask(permission.isLocationPermanentlyDenied()));
    EXPECT_FALSE(test::runTask(permission.isCameraPermanentlyDenied()));
    EXPECT_TRUE(test::runTask(permission.isNotificationGranted()));
    EXPECT_EQ(test::runTask(permission.getLocationStatus()), PermissionStatus::permanentlyDenied);
    EXPECT_EQ(test::runTask(permission.getCameraStatus()), PermissionStatus::provisional);
    EXPECT_EQ(permissions.callCount(QStringLiteral("request")), 0u);
}

// The geolocation service as scripted by a test, on a fake clock.
class PositionTest : public testing::Test
{
protected:
    // The geolocation handlers read the fixture's fields when they are called, so a test changes
    // an answer by setting a field, even between two calls.
    PositionTest()
    {
        m_permissions.on(QStringLiteral("request"), [](const ordered_json &) { return "granted"; });
        m_permissions.on(QStringLiteral("serviceStatus"),
                         [](const ordered_json &) { return "enabled"; });
        m_geo.on(QStringLiteral("checkPermission"), [this](const ordered_json &) {
            if (permission.empty())
                throw platformError("error");
            return ordered_json(permission);
        });
        m_geo.on(QStringLiteral("requestPermission"),
                 [this](const ordered_json &) { return ordered_json(afterRequest); });
        m_geo.on(QStringLiteral("isLocationServiceEnabled"),
                 [this](const ordered_json &) { return ordered_json(serviceOn); });
        m_geo.on(QStringLiteral("getLastKnownPosition"), [this](const ordered_json &) {
            // A negative age gives JSON null, which stands for having no last known position.
            return lastAgeMinutes < 0 ? ordered_json() : fix(27.7, 85.3, lastAgeMinutes);
        });
        m_geo.on(QStringLiteral("getCurrentPosition"), [this](const ordered_json &arguments) {
            const std::string accuracy = arguments["accuracy"];
            // Recorded before the answer is chosen, so failed attempts appear in the list too.
            accuracies.push_back(accuracy + "/" + std::to_string(int(arguments["timeLimitMs"])));
            const auto answer = answers.find(accuracy);
            // Three outcomes: "fix" gives a position, an accuracy without an entry fails with
            // "timeout", and other text is itself the failure code.
            if (answer == answers.end() || answer->second != "fix")
                throw platformError(answer == answers.end() ? "timeout" : answer->second.c_str());
            // Differs from the last known latitude of 27.7, so the latitude alone tells which
            // source a result came from.
            return fix(27.71724, 85.32396, 0);
        });
    }

    // The age is taken off the fake clock's time. With the clock at 09:00, an age of 14 minutes
    // gives a timestamp of 08:46, in milliseconds since the epoch.
    ordered_json fix(double latitude, double longitude, int ageMinutes) const
    {
        return {{"latitude", latitude},
                {"longitude", longitude},
                {"timestamp", m_clock.now().addSecs(-60 * ageMinutes).toMSecsSinceEpoch()}};
    }

    // What getCoarsePosition gave: the latitude, or the failure's text form.
    QString coarse(bool request = true)
    {
        // QString::number keeps six significant digits by default, so 27.71724 comes out as
        // "27.7172" and 27.7 stays "27.7".
        try {
            return QString::number(
                test::runTask(AppPermission().getCoarsePosition(request)).latitude);
        } catch (const LocationFailureException &failure) {
            return QString::fromUtf8(failure.what());
        }
    }

    test::FakeClock m_clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};

public:
    // Public because the table's scripts reach the fields through a PositionTest reference, which
    // protected access would not allow from a derived test class.
    test::FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    test::FakePlatformChannel m_geo{QString::fromLatin1(channels::kGeolocation)};
    std::string permission = "whileInUse";  // empty: asking fails
    std::string afterRequest = "whileInUse";
    bool serviceOn = true;
    int lastAgeMinutes = -1;                     // none
    std::map<std::string, std::string> answers;  // accuracy -> "fix" or a failure code
    // One entry per position request, as accuracy and time limit, such as "low/15000".
    std::vector<std::string> accuracies;
};

TEST_F(PositionTest, GetLocationFallsBackToMediumAccuracy)
{
    // High accuracy has no entry and times out, which forces the second attempt.
    answers = {{"medium", "fix"}};
    const LocationResult result = test::runTask(AppPermission().getLocation());
    // The address rounds to four decimals, 85.32396 to 85.3240, while the position keeps its full
    // value.
    EXPECT_EQ(result.address, QStringLiteral("Lat: 27.7172, Lng: 85.3240"));
    EXPECT_EQ(result.position.latitude, 27.71724);
    EXPECT_EQ(accuracies, (std::vector<std::string>{"high/10000", "medium/10000"}));

    answers = {};
    EXPECT_TRUE(errorOf(AppPermission().getLocation())
                    .startsWith(QStringLiteral("Failed to get location: timeout")));
    // The fixes would still time out, so this message shows that the service is checked before a
    // position is asked for.
    serviceOn = false;
    EXPECT_TRUE(errorOf(AppPermission().getLocation())
                    .startsWith(QStringLiteral("Location services are disabled.")));
}

TEST_F(PositionTest, CoarsePositionReasons)
{
    // The two ages, 14 and 16 minutes, sit on either side of the freshness limit. A fresh position
    // is returned without asking for a fix. A stale one is kept only as the fallback for when the
    // fix times out.
    const struct
    {
        const char *name;
        std::function<void(PositionTest &)> script;
        bool request;
        const char *expected;
        std::vector<std::string> accuracies;
    } cases[] = {
        {"fresh last known", [](PositionTest &t) { t.lastAgeMinutes = 14; }, true, "27.7", {}},
        {"stale last known, new fix",
         [](PositionTest &t) {
             t.lastAgeMinutes = 16;
             t.answers = {{"low", "fix"}};
         },
         true,
         "27.7172",
         {"low/15000"}},
        {"stale last known, timeout",
         [](PositionTest &t) { t.lastAgeMinutes = 16; },
         true,
         "27.7",
         {"low/15000"}},
        {"nothing at all",
         [](PositionTest &) {},
         true,
         "LocationFailureException(unavailable)",
         {"low/15000"}},
        {"refused by the system",
         [](PositionTest &t) {
             // A refusal reported during the fix itself becomes denied, while a timeout with
             // nothing to fall back on becomes unavailable.
             t.answers = {{"low", "permissionDenied"}};
         },
         true,
         "LocationFailureException(denied)",
         {"low/15000"}},
        {"service off",
         [](PositionTest &t) {
             t.serviceOn = false;
             // Even with an old position at hand, a service that is off ends in serviceOff and no
             // fix is tried.
             t.lastAgeMinutes = 30;
         },
         true,
         "LocationFailureException(serviceOff)",
         {}},
        {"denied, not asking",
         [](PositionTest &t) { t.permission = "denied"; },
         false,
         "LocationFailureException(denied)",
         {}},
        {"denied, then granted",
         [](PositionTest &t) {
             // The request then answers whileInUse, the default of afterRequest, so the fix goes
             // ahead.
             t.permission = "denied";
             t.answers = {{"low", "fix"}};
         },
         true,
         "27.7172",
         {"low/15000"}},
        {"denied forever",
         [](PositionTest &t) { t.permission = "deniedForever"; },
         true,
         "LocationFailureException(deniedForever)",
         {}},
        {"asking fails, not asking",
         [](PositionTest &t) { t.permission = ""; },
         false,
         "LocationFailureException(denied)",
         {}},
        {"asking fails, carries on",
         [](PositionTest &t) {
             // A failing permission check is not final when asking is allowed. The row before has
             // the same failure with asking switched off and ends as denied.
             t.permission = "";
             t.answers = {{"low", "fix"}};
         },
         true,
         "27.7172",
         {"low/15000"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // All rows run on one fixture, so each field that a script may change goes back to its
        // default first.
        permission = "whileInUse";
        serviceOn = true;
        lastAgeMinutes = -1;
        answers.clear();
        accuracies.clear();
        row.script(*this);
        // The call count runs on across rows, so the check compares it with its value before this
        // row.
        const std::size_t requestsBefore = m_geo.callCount(QStringLiteral("requestPermission"));
        EXPECT_EQ(coarse(row.request), QString::fromLatin1(row.expected));
        EXPECT_EQ(accuracies, row.accuracies);
        if (!row.request) {
            EXPECT_EQ(m_geo.callCount(QStringLiteral("requestPermission")), requestsBefore);
        }
    }
}

TEST(LocationFailureTest, TextForms)
{
    // The enum's text carries the type name in front, while the exception puts the bare value in
    // brackets.
    EXPECT_EQ(toString(LocationFailure::serviceOff), u"LocationFailure.serviceOff");
    EXPECT_EQ(toString(LocationFailure::deniedForever), u"LocationFailure.deniedForever");
    EXPECT_STREQ(LocationFailureException(LocationFailure::denied).what(),
                 "LocationFailureException(denied)");
}

}  // namespace
