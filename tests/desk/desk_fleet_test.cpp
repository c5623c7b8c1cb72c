// The desk's fleet end to end: the desk page with the root's fleet over tracking's holder and
// repository against the fake server, its badges, the map button and the fleet map.
#include "desk_fleet_feed.h"

#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/views/business_orders_page.h"
#include "features/desk/api/desk_fleet.h"
#include "features/desk/presentation/views/desk_tab_body.h"
#include "features/tracking/presentation/fleet_map_page.h"
#include "features/tracking/tracking_routes.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/widget/lists/paged_list_view.h"
#include "l10n/localizations_scope.h"

#include "desk_root.h"

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// Checks that the desk's order cards and the fleet map show the deliveries the server reports. The
// fixture scripts one tracks endpoint whose status and body a test may change at any time, and
// hands the window a fleet source that the desk page picks up. Each test opens the desk, waits for
// both orders and fleet, then changes the language, the clock, the server's answer or the window's
// state. The number of reads of the endpoint shows when the fleet really asked the server again.
constexpr const char *kDeskFleetPath = "/v2/dealers/d1/tracks";

// Three deliveries for two orders: the second order has two, with different agents, so a test can
// tell which one its badge comes from. The third order that the fixture adds has no delivery here
// and stays without a badge.
constexpr const char *kDeskFleetTwo = R"({"items": [
    {"orderId": "out_for_delivery-0", "orderNumber": "ORD-0", "agent": {"name": "Ram"},
     "state": "live", "vehicle": "bicycle",
     "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z"},
     "progress": {"remainingS": 754, "approx": false}},
    {"orderId": "out_for_delivery-1", "orderNumber": "ORD-1", "agent": {"name": "Gita"},
     "state": "waiting", "late": true},
    {"orderId": "out_for_delivery-1", "orderNumber": "ORD-1", "agent": {"name": "Hari"},
     "state": "live", "signalLost": true,
     "position": {"lat": 27.66, "lng": 85.28, "at": "2026-03-01T04:15:00Z"}}]})";

class DeskFleetTest : public DeskPageTest
{
protected:
    DeskFleetTest()
    {
        addTrackingRoutes(m_root->routes);
        ProviderScope::of(&m_root->window).provide(m_fleets.get());
        // Status and body are read when each request arrives, so a test changes the next answer
        // just by setting the members.
        m_server.onRequest("GET", kDeskFleetPath, [this](const RecordedRequest &) {
            return m_fleetStatus == 200 ? ScriptedResponse::json(200, m_fleetBody)
                                        : ScriptedResponse::json(m_fleetStatus, "{}");
        });
        addOrders("out_for_delivery", 3);
    }
    // The source is a member of this class and is destroyed before the base's root, so the window
    // has to let go of it first.
    ~DeskFleetTest() override { ProviderScope::of(&m_root->window).remove<DeskFleetSource>(); }

    // Waits for the map button as well as the list, because the fleet arrives by a request of its
    // own. Checks are EXPECT since ASSERT cannot be used in a function that returns a value.
    BusinessOrdersPage *openDesk()
    {
        m_root->open(QStringLiteral("/BusinessOrdersPage"));
        auto *desk = page<BusinessOrdersPage>();
        EXPECT_TRUE(desk && desk->fleet());
        EXPECT_TRUE(waitUntil([desk] {
            return desk->orders().state().tab(OrderTabGroup::ongoing).isLoaded() &&
                   desk->mapButton()->isVisibleTo(desk);
        }));
        AppRootStandIn::settle();
        return desk;
    }
    int fleetReads() const { return m_server.requestCount("GET", kDeskFleetPath); }
    static int cardHeight(BusinessOrdersPage *desk, int row)
    {
        PagedListView *list = desk->tabBody(0)->list();
        return list->visualRect(list->model()->index(row, 0)).height();
    }

    std::unique_ptr<DeskFleetSource> m_fleets = makeDeskFleets();
    QByteArray m_fleetBody = kDeskFleetTwo;
    int m_fleetStatus = 200;
};

TEST_F(DeskFleetTest, CardsOnTheRoadCarryTheirBadgeAndTheMapOpensTheDealersFleet)
{
    BusinessOrdersPage *desk = openDesk();
    EXPECT_EQ(fleetReads(), 1);
    const struct
    {
        const char *orderId;
        // 754 seconds left is 12 min 34 s, which the badge shows as 13 min.
        std::optional<DeskFleetBadge> badge;
    } badges[] = {
        {"out_for_delivery-0", DeskFleetBadge{.icon = {.name = QStringLiteral("pedal_bike")},
                                              .text = QStringLiteral("13 min away"),
                                              .alert = false}},
        // The order's first delivery speaks for it.
        {"out_for_delivery-1", DeskFleetBadge{.icon = {.name = QStringLiteral("two_wheeler")},
                                              .text = QStringLiteral("Setting off · Running late"),
                                              .alert = true}},
        {"out_for_delivery-2", std::nullopt},
    };
    for (const auto &b : badges)
        EXPECT_EQ(desk->fleet()->badgeFor(b.orderId), b.badge) << b.orderId;
    // Row 0 has a badge and row 2 has none, so the badge must add height to its card.
    EXPECT_GT(cardHeight(desk, 0), cardHeight(desk, 2));
    // The badges follow the language at once, without waiting for the next list.
    applyLocale(&m_root->window, QLocale(QStringLiteral("ne")));
    EXPECT_EQ(desk->fleet()->badgeFor(QStringLiteral("out_for_delivery-1"))->text,
              u"निस्कँदै · ढिलो हुँदैछ");
    // Back to English, since the map's title is compared in English below.
    applyLocale(&m_root->window, QLocale(QStringLiteral("en")));
    EXPECT_EQ(fleetReads(), 1);

    QTest::mouseClick(desk->mapButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page<FleetMapPage>() != nullptr; }));
    FleetMapPage *map = page<FleetMapPage>();
    EXPECT_EQ(map->findChild<VornaAppBar *>()->title(), u"Deliveries on the road");
    // The map loads the same list with a holder of its own.
    ASSERT_TRUE(waitUntil([&] { return map->shownBody() == u"loaded"; }));
    EXPECT_EQ(fleetReads(), 2);
    // The map lists every delivery, so the order with two of them takes two rows, where the desk
    // gave it a single badge.
    EXPECT_EQ(map->rows().size(), 3);
}

TEST_F(DeskFleetTest, TheFleetKeepsItsBadgesThroughAFailureAndRestsWhileMinimised)
{
    BusinessOrdersPage *desk = openDesk();
    // Set before the clock moves, so that the refresh which the interval sets off is the one that
    // fails.
    m_fleetStatus = 500;
    m_clock.advance(FleetCubit::kRefreshInterval);
    ASSERT_TRUE(waitUntil([&] { return fleetReads() == 2; }));
    AppRootStandIn::settle();
    EXPECT_TRUE(desk->mapButton()->isVisibleTo(desk));
    EXPECT_TRUE(desk->fleet()->badgeFor(QStringLiteral("out_for_delivery-0")));

    m_root->window.showMinimized();
    AppRootStandIn::settle();
    m_clock.advance(1min);
    AppRootStandIn::settle();
    EXPECT_EQ(fleetReads(), 2);

    // Back on screen the fleet reloads at once: nothing on the road now.
    m_fleetStatus = 200;
    // The new answer has to be in place before the window is restored, because that alone starts
    // the read.
    m_fleetBody = R"({"items": []})";
    m_root->window.showNormal();
    ASSERT_TRUE(waitUntil([&] { return fleetReads() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !desk->mapButton()->isVisibleTo(desk); }));
    EXPECT_FALSE(desk->fleet()->badgeFor(QStringLiteral("out_for_delivery-0")));
    // The order cards are still listed; only their badges are gone, so both rows are the same
    // height again.
    EXPECT_EQ(cardHeight(desk, 0), cardHeight(desk, 2));
}

}  // namespace
}  // namespace vorna::test
