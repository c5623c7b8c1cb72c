// The fleet holder over the dealer's list on the fake server: reloads every 15 s, keeps its
// list on failure, one load at a time, nothing after pause or close.
#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/presentation/cubit/fleet_cubit.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <chrono>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

constexpr const char *kFleetPath = "/v2/dealers/d1/tracks";

// The fixture counts emits instead of storing states; what is shown is read from the cubit itself
// once the count is reached.
class FleetCubitTest : public AppFixture
{
protected:
    FleetCubitTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 36000}}),
               QStringLiteral("refresh"));
        m_subscription = m_cubit.listen([this](const FleetState &) { ++m_emits; });
    }
    int loads() const { return m_server.requestCount("GET", kFleetPath); }
    void settle(int emits)
    {
        ASSERT_TRUE(waitUntil([&] { return m_emits >= emits; }));
    }
    // Gives an empty list for the loading and error states too, so a match with real ids also
    // proves that the state is FleetLoaded.
    QStringList shownIds() const
    {
        QStringList ids;
        if (const auto *loaded = m_cubit.state().as<FleetLoaded>()) {
            for (const FleetItem &item : loaded->items)
                ids << item.orderId;
        }
        return ids;
    }

    // The loader builds a new repository for each load, so none is kept between loads.
    FleetCubit m_cubit{
        [] { return DeliveryTrackRepository().fleetForDealer(QStringLiteral("d1")); }};
    int m_emits = 0;
    Subscription m_subscription;
};

const ScriptedResponse kTwoItems =
    ScriptedResponse::json(200, R"({"items": [{"orderId": "o1"}, {"orderId": "o2"}]})");

TEST_F(FleetCubitTest, AFailedReloadKeepsTheListAndTriesAgainIn15Seconds)
{
    // Loads 1 and 3 fail, before and after a list exists, and the last body has another id so that
    // a replaced list can be told from a kept one.
    m_server.onSequence("GET", kFleetPath,
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         kTwoItems, ScriptedResponse::json(500, "{}"),
                         ScriptedResponse::json(200, R"({"items": [{"orderId": "o3"}]})")});
    EXPECT_TRUE(m_cubit.state().is<FleetLoading>());
    m_cubit.refresh();
    settle(1);
    ASSERT_TRUE(m_cubit.state().is<FleetError>());
    EXPECT_EQ(m_cubit.state().as<FleetError>()->code, u"serverError");
    // Before load n the count is n - 1. For load 2 the clock stops at 14.999 s with one request
    // made, and 1 ms more brings the second. The gap is 15 s after a failure as after a success,
    // with no growing back-off.
    for (int load = 2; load <= 4; ++load) {
        m_clock.advance(15s - 1ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(loads(), load - 1);
        m_clock.advance(1ms);
        // Load 3 must emit although it fails and the list stays the same, or this wait would time
        // out.
        settle(load);
        if (load == 2 || load == 3) {
            // The third load fails: the list stays.
            EXPECT_EQ(shownIds(), (QStringList{"o1", "o2"})) << load;
        }
    }
    EXPECT_EQ(shownIds(), (QStringList{"o3"}));
    const auto *loaded = m_cubit.state().as<FleetLoaded>();
    EXPECT_EQ(loaded->forOrder(QStringLiteral("o3"))->orderId, u"o3");
    EXPECT_EQ(loaded->forOrder(QStringLiteral("o9")), std::nullopt);
}

TEST_F(FleetCubitTest, LoadsAreSingleFlightAndStopOnPauseAndClose)
{
    m_server.on("GET", kFleetPath, kTwoItems);
    m_server.hold("GET", kFleetPath);
    m_cubit.refresh();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // Neither this refresh nor the resume below may start a second load while the first is held.
    m_cubit.refresh();
    m_cubit.resume();
    m_server.releaseHeld();
    settle(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads(), 1);
    // Exactly one timer: a second one would mean two chains of reloads.
    EXPECT_EQ(m_clock.pendingTimers(), 1u);

    m_cubit.pause();
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
    m_clock.advance(1min);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads(), 1);
    // Restarts the request count, so the 2 at the end stands for the two resumes below and not for
    // the first load.
    m_server.clearRequests();
    m_server.hold("GET", kFleetPath);
    m_cubit.resume();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // Paused inside the load: its answer is still emitted as the second state, but no reload
    // follows it.
    m_cubit.pause();
    m_server.releaseHeld();
    settle(2);
    EXPECT_EQ(m_clock.pendingTimers(), 0u) << "a load that ends paused arms no timer";
    m_server.hold("GET", kFleetPath);
    m_cubit.resume();
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    settle(3);
    // The third load ended unpaused, so a reload was due; closing drops it at once.
    m_cubit.close();
    EXPECT_EQ(m_clock.pendingTimers(), 0u);
    // A refresh after close is ignored, and the count below stays at 2.
    m_cubit.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requestCount("GET", kFleetPath), 2);
}

}  // namespace
}  // namespace vorna::test
