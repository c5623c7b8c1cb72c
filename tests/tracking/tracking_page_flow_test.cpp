// The customer's tracking page end to end: the order page, the root's track feed over the real
// holder and repository, and the live tracking layout, against the fake server.
#include "delivery_track_feed.h"

#include "features/order/api/order_v2_model.h"
#include "features/order/order_pages_routes.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/views/tracking/live_tracking_page.h"
#include "features/order/presentation/views/tracking/track_feed.h"
#include "features/ordering/ordering_routes.h"
#include "features/tracking/presentation/live_tracking_layout.h"
#include "features/tracking/presentation/widgets/eta_header.h"

#include "tracking_root.h"

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

// Runs the tracking page from the order route to the live layout and back to the classic body. The
// fixture registers the routes and provides the feed factory before any page opens, so the page
// finds both. The test then scripts one live and one "off" answer and moves the fake clock,
// counting requests to see when the page polls. Each minute on the clock is followed by a settle,
// so that timers which came due have run before the count is read.
constexpr const char *kFlowTrackPath = "/v2/orders/o5/track";

class TrackingPageFlowTest : public TrackingWidgetTest
{
protected:
    TrackingPageFlowTest()
    {
        addOrderRoutes(m_root->routes);
        addOrderingRoutes(m_root->routes);
        // The scope receives a plain pointer and the fixture keeps the ownership. The member's
        // initialiser runs before this body, so the factory exists by now.
        ProviderScope::of(&m_root->window).provide(m_feeds.get());
    }
    // The order carries its own agent, because the scripted track has none. The cast gives null if
    // another page is on top, which the test checks before using the result.
    LiveTrackingPage *open()
    {
        m_root->open(
            QStringLiteral("/LiveTrackingPage"),
            OrderV2Model::fromMap({{"_id", "o5"},
                                   {"orderNumber", "ORD-5"},
                                   {"status", "out_for_delivery"},
                                   {"assignedAgent", {{"name", "Hari"}, {"phone", "98"}}}}));
        return qobject_cast<LiveTrackingPage *>(m_root->navigator->currentPage());
    }
    int fetches() const { return m_server.requestCount("GET", kFlowTrackPath); }

    std::unique_ptr<TrackFeedFactory> m_feeds = makeDeliveryTrackFeeds();
};

TEST_F(TrackingPageFlowTest, ALiveTrackShowsTheLayoutUntilTheTrackStops)
{
    // Two answers in order: the second fetch is the one that reports the track as off.
    m_server.onSequence("GET", kFlowTrackPath,
                        {ScriptedResponse::json(200, R"({"state": "live", "pollSeconds": 4,
            "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z"},
            "progress": {"remainingM": 2600, "remainingS": 754}})"),
                         ScriptedResponse::json(200, R"({"state": "off"})")});
    LiveTrackingPage *page = open();
    ASSERT_NE(page, nullptr);
    // The page opens before the track has arrived, so the live view appears only after the first
    // answer.
    ASSERT_TRUE(waitUntil([&] { return page->liveView() != nullptr; }));
    auto *layout = qobject_cast<LiveTrackingLayout *>(page->liveView());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->header()->content().headline, u"About 13 min away");
    ASSERT_NE(layout->agentRow(), nullptr) << "the order's agent stands in";

    // Hidden (as minimised): no fetch at the server's pace until shown again.
    m_root->window.hide();
    AppRootStandIn::settle();
    // At a pace of 4 s a visible page would ask about 15 times in this minute, so a count that is
    // still 1 proves the pause.
    m_clock.advance(1min);
    AppRootStandIn::settle();
    EXPECT_EQ(fetches(), 1);
    m_root->window.show();
    // Showing the window brings the next fetch without a further step of the clock.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2; }));
    // The track is off now: the classic body.
    ASSERT_TRUE(waitUntil([&] { return page->liveView() == nullptr; }));
    EXPECT_TRUE(page->classicBody()->isVisible());
    // A second minute, now with the window visible: the count stays at 2 because an ended track is
    // no longer polled.
    m_clock.advance(1min);
    AppRootStandIn::settle();
    EXPECT_EQ(fetches(), 2);
}

}  // namespace
}  // namespace vorna::test
