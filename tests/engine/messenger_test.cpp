/*
 * Checks how calls travel between the app side and the platform side of one messenger. A call made
 * on one side reaches the handler that the other side registered under the same channel name, and
 * its result or failure comes back to the caller. Calls are delivered on a later turn of the event
 * loop, so their tasks have to be run before anything is checked.
 */
#include "run_task.h"

#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace vorna::engine;
using nlohmann::ordered_json;
using vorna::test::runTask;

namespace {

// Answers with the method and arguments it got, which lets a test see what crossed over. Two names
// make it fail: "fail" with a typed failure, "crash" with an ordinary exception. The log is held
// by pointer and must outlive the handler.
MethodHandler echoHandler(std::vector<QString> *log)
{
    // The parameters are taken by value because this is a coroutine, whose frame then owns them
    // for as long as it runs.
    return [log](QString method, ordered_json arguments) -> QCoro::Task<ordered_json> {
        log->push_back(method);
        if (method == QLatin1String("fail"))
            throw MethodFailure::error(QStringLiteral("-25299"), QStringLiteral("duplicate item"));
        if (method == QLatin1String("crash"))
            throw std::runtime_error("broken handler");
        co_return ordered_json{{"method", method.toStdString()}, {"arguments", arguments}};
    };
}

class MessengerTest : public testing::Test
{
protected:
    // Declared before the channels that refer to it, so it is built first and destroyed last.
    Messenger messenger;
    std::vector<QString> appLog;
    std::vector<QString> platformLog;
    MethodChannel app{QStringLiteral("vorna/test"), ChannelSide::App, messenger};
    MethodChannel platform{QStringLiteral("vorna/test"), ChannelSide::Platform, messenger};

    void SetUp() override
    {
        app.setMethodCallHandler(echoHandler(&appLog));
        platform.setMethodCallHandler(echoHandler(&platformLog));
    }
};

TEST_F(MessengerTest, CarriesCallsAndResultsInBothDirections)
{
    const ordered_json arguments = {{"key", "b"}, {"a", 3}, {"real", 3.0}};
    const ordered_json fromPlatform = runTask(app.invokeMethod(QStringLiteral("read"), arguments));
    EXPECT_EQ(platformLog, std::vector<QString>{QStringLiteral("read")});
    // Key order survives, and 3.0 stays a real number beside the integer 3.
    EXPECT_EQ(fromPlatform["arguments"].dump(), R"({"key":"b","a":3,"real":3.0})");

    const ordered_json fromApp = runTask(platform.invokeMethod(QStringLiteral("onChanged")));
    EXPECT_EQ(appLog, std::vector<QString>{QStringLiteral("onChanged")});
    EXPECT_EQ(fromApp["method"], "onChanged");
}

TEST_F(MessengerTest, HandlerFailuresArriveTyped)
{
    for (MethodChannel *caller : {&app, &platform}) {
        try {
            runTask(caller->invokeMethod(QStringLiteral("fail")));
            FAIL() << "expected a failure";
        } catch (const MethodFailure &failure) {
            EXPECT_EQ(failure.kind(), MethodFailure::Kind::Error);
            EXPECT_EQ(failure.code(), QStringLiteral("-25299"));
            EXPECT_EQ(failure.message(), QStringLiteral("duplicate item"));
        }
        // An exception of any other type reaches the caller as an Error failure with its what() as
        // the message.
        try {
            runTask(caller->invokeMethod(QStringLiteral("crash")));
            FAIL() << "expected a failure";
        } catch (const MethodFailure &failure) {
            EXPECT_EQ(failure.kind(), MethodFailure::Kind::Error);
            EXPECT_EQ(failure.message(), QStringLiteral("broken handler"));
        }
    }
}

TEST_F(MessengerTest, MissingHandlerIsNotImplemented)
{
    MethodChannel other(QStringLiteral("vorna/nobody"), ChannelSide::App, messenger);
    EXPECT_THROW(
        {
            try {
                runTask(other.invokeMethod(QStringLiteral("read")));
            } catch (const MethodFailure &failure) {
                EXPECT_TRUE(failure.isNotImplemented());
                // Thrown on so that EXPECT_THROW sees it too: the inner catch checks the kind, the
                // outer macro that there was a failure at all.
                throw;
            }
        },
        MethodFailure);
}

TEST_F(MessengerTest, DeliversOnALaterTurnAndLooksUpTheHandlerThen)
{
    MethodChannel late(QStringLiteral("vorna/late"), ChannelSide::App, messenger);
    bool done = false;
    // The closure is kept in a named variable because the coroutine uses its captures after
    // suspending; a temporary would be gone by then.
    const auto call = [&]() -> QCoro::Task<void> {
        co_await late.invokeMethod(QStringLiteral("ping"));
        done = true;
    };
    // The task runs at once up to its first wait, so the call is already made when the handler is
    // registered below.
    auto task = call();
    // Registered after the call was made but before it was delivered.
    std::vector<QString> log;
    messenger.setHandler(ChannelSide::Platform, QStringLiteral("vorna/late"), echoHandler(&log));
    EXPECT_FALSE(done);
    runTask(std::move(task));
    EXPECT_TRUE(done);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
