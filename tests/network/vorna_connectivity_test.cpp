/*
 * Checks how the connectivity watcher judges a probe, how long it keeps an answer, when it probes
 * by itself and where the probe address comes from. A fake server answers and counts the probes,
 * while a fake clock moves the watcher's time by hand. Limits are therefore tested to the
 * millisecond: the clock stops one short, the test sees that nothing happened, then adds the last
 * one. Before the clock moves, a test waits for the request or result that starts the period, or
 * the advance could come too early.
 */
#include "core/network/vorna_connectivity.h"

#include "core/config/dot_env.h"

#include "fake_clock.h"
#include "fake_platform_server.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using vorna::VornaConnectivity;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;
using vorna::test::waitUntil;

class VornaConnectivityTest : public testing::Test
{
protected:
    QUrl probe() const { return QUrl(m_server.baseUrl().toString() + "/generate_204"); }
    int probes() const { return m_server.requestCount("GET", "/generate_204"); }
    void answer(ScriptedResponse response) { m_server.on("GET", "/generate_204", response); }
    // Lets the event loop deliver what is already under way (no time passes on the clock).
    static void settle()
    {
        // The condition never holds, so this spends the full 30 ms of real time on each call.
        waitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    vorna::test::FakeClock m_clock;
    vorna::test::FakePlatformServer m_server;
};

TEST_F(VornaConnectivityTest, ProbeStatusDecidesReachability)
{
    struct Case
    {
        const char *name;
        ScriptedResponse response;
        bool reachable;
    };
    // A redirect still counts as reachable, while 404, 500 and a connection closed without a
    // status do not.
    const Case cases[] = {
        {"204", ScriptedResponse::json(204, {}), true},
        {"200", ScriptedResponse::json(200, "ok"), true},
        {"302", ScriptedResponse::json(302, {}), true},
        {"404", ScriptedResponse::json(404, {}), false},
        {"500", ScriptedResponse::json(500, {}), false},
        {"dropped", ScriptedResponse::dropped(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.response);
        // A new watcher for each case, since one kept across cases could repeat its last answer
        // without probing.
        VornaConnectivity watcher(probe());
        EXPECT_EQ(runTask(watcher.isReachable()), c.reachable);
    }
    // The probe carries nothing of the application.
    for (const auto &request : m_server.requests()) {
        // The server has kept the requests of all the cases, so this covers each of them.
        EXPECT_TRUE(request.header("Authorization").isEmpty());
        EXPECT_TRUE(request.header("X-App-Platform").isEmpty());
    }
}

TEST_F(VornaConnectivityTest, AProbeWithoutAnAnswerWithinTwoSecondsIsUnreachable)
{
    ScriptedResponse stalled = ScriptedResponse::json(204, {});
    // Far beyond the limit, so only the timeout can end this probe.
    stalled.delay = std::chrono::minutes(10);
    answer(stalled);
    VornaConnectivity watcher(probe());
    QCoro::Task<bool> task = watcher.isReachable();
    // The task runs without being awaited. The request must have arrived before the clock moves,
    // so that the limit is already being counted.
    ASSERT_TRUE(waitUntil([&] { return probes() == 1; }));
    settle();
    m_clock.advance(std::chrono::milliseconds(1'999));
    settle();
    EXPECT_FALSE(task.isReady());
    // 1,999 + 1 = 2,000 ms, the limit itself, already counts as too late.
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(runTask(std::move(task)));
}

TEST_F(VornaConnectivityTest, AnswersAreKeptForTwoAndAHalfSecondsAndProbesShared)
{
    ScriptedResponse slow = ScriptedResponse::json(204, {});
    // Keeps the first probe under way while the second check arrives and joins it.
    slow.delay = std::chrono::milliseconds(50);
    answer(slow);
    VornaConnectivity watcher(probe());
    // From here checkConnectivity() asks this watcher.
    vorna::ConnectivityCheck::install(&watcher);
    QCoro::Task<bool> first = vorna::checkConnectivity();
    QCoro::Task<bool> joined = vorna::checkConnectivity();
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_TRUE(runTask(std::move(joined)));
    EXPECT_EQ(probes(), 1);

    // The server's answer now differs from the kept one, so the result shows which was used: still
    // true at 2,499 ms, false from a new probe at 2,500 ms.
    answer(ScriptedResponse::json(500, {}));
    m_clock.advance(std::chrono::milliseconds(2'499));
    EXPECT_TRUE(runTask(vorna::checkConnectivity()));
    EXPECT_EQ(probes(), 1);
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(runTask(vorna::checkConnectivity()));
    EXPECT_EQ(probes(), 2);
}

TEST_F(VornaConnectivityTest, ProbesAtStartAfterEachResultAndOnSystemChanges)
{
    answer(ScriptedResponse::json(204, {}));
    VornaConnectivity watcher(probe());
    QSignalSpy results(&watcher, &VornaConnectivity::reachabilityResult);
    watcher.start();
    // The clock has not moved, so the first probe comes from start() itself.
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    EXPECT_TRUE(results.takeFirst().at(0).toBool());

    // 3 s after the result the loop probes again.
    answer(ScriptedResponse::json(503, {}));
    m_clock.advance(std::chrono::milliseconds(2'999));
    settle();
    EXPECT_EQ(probes(), 1);
    m_clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    EXPECT_FALSE(results.takeFirst().at(0).toBool());
    EXPECT_FALSE(watcher.lastResult());

    // A change the system reports, once the cached answer is old enough, probes at once.
    answer(ScriptedResponse::json(204, {}));
    // 2,500 ms is enough for the kept answer to expire but short of the loop's 3,000 ms, so the
    // next probe can only come from the notice.
    m_clock.advance(std::chrono::milliseconds(2'500));
    runTask(vorna::engine::Messenger::current().invoke(
        vorna::engine::ChannelSide::App, QString::fromLatin1(vorna::channels::kConnectivity),
        QStringLiteral("onChanged"), nlohmann::ordered_json::array({"wifi"})));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    EXPECT_TRUE(results.takeFirst().at(0).toBool());
    // One probe at the start, one from the loop and one from the notice.
    EXPECT_EQ(probes(), 3);
}

TEST_F(VornaConnectivityTest, AnUnreadableChangeNoticeProbesAfterThePause)
{
    answer(ScriptedResponse::json(204, {}));
    VornaConnectivity watcher(probe());
    QSignalSpy results(&watcher, &VornaConnectivity::reachabilityResult);
    // Sends the notice as the platform side would and waits until its handling has ended, so what
    // it publishes at once can be checked on the next line.
    const auto notice = [](nlohmann::ordered_json arguments) {
        runTask(vorna::engine::Messenger::current().invoke(
            vorna::engine::ChannelSide::App, QString::fromLatin1(vorna::channels::kConnectivity),
            QStringLiteral("onChanged"), std::move(arguments)));
    };
    watcher.start();
    // Nothing published yet: an unreadable notice counts as offline for now.
    notice(nlohmann::ordered_json{{"kinds", 1}});
    ASSERT_FALSE(results.isEmpty());
    EXPECT_FALSE(results.takeFirst().at(0).toBool());
    // The probe begun by start() answers after the notice and corrects the offline result.
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    EXPECT_TRUE(results.takeFirst().at(0).toBool());
    // Online last: the notice publishes nothing; the probe comes 3 s later.
    notice(nlohmann::ordered_json("none"));
    // Gives a wrongly published result or an early probe time to show before the checks that there
    // is none.
    settle();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(probes(), 1);
    m_clock.advance(std::chrono::milliseconds(3'000));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(probes(), 2);
}

TEST_F(VornaConnectivityTest, ProbeAddressComesFromTheEnvironment)
{
    vorna::DotEnv::loadFromText("VORNA_CONNECTIVITY_PROBE_URL=" + probe().toEncoded() + "\n");
    EXPECT_EQ(VornaConnectivity::probeAddress(), probe());
    // The process environment wins over the loaded text, which still holds the other address.
    qputenv("VORNA_CONNECTIVITY_PROBE_URL", "http://127.0.0.1:9/up");
    EXPECT_EQ(VornaConnectivity::probeAddress(), QUrl(QStringLiteral("http://127.0.0.1:9/up")));
    // Must go before the loop, or the variable would hide the texts loaded there.
    qunsetenv("VORNA_CONNECTIVITY_PROBE_URL");
    // A missing entry, a scheme other than HTTP and a text that is no address each lead to the
    // default.
    for (const QByteArray &unusable :
         {QByteArray("OTHER=1"), QByteArray("VORNA_CONNECTIVITY_PROBE_URL=ftp://x/"),
          QByteArray("VORNA_CONNECTIVITY_PROBE_URL=not a url")}) {
        SCOPED_TRACE(unusable.toStdString());
        vorna::DotEnv::loadFromText(unusable + "\n");
        EXPECT_EQ(VornaConnectivity::probeAddress(),
                  QUrl(QStringLiteral("https://www.google.com/generate_204")));
    }
    // The loaded values are shared by the whole process and would otherwise reach later tests.
    vorna::DotEnv::unload();
}

}  // namespace
