// The fleet map over a real holder and the dealer's list on the fake server: markers, the one
// framing, rows, chips, the dealer menu and the holder's life with the page.
#include "features/tracking/api/delivery_track_repository.h"
#include "features/tracking/api/fleet_map_request.h"
#include "features/tracking/presentation/fleet_map_page.h"
#include "features/tracking/presentation/widgets/fleet_chip.h"
#include "features/tracking/presentation/widgets/fleet_row.h"
#include "features/tracking/presentation/widgets/track_pill.h"
#include "features/tracking/tracking_routes.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/map/vorna_map.h"

#include "tracking_root.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

constexpr const char *kDealerFleet = "/v2/dealers/d1/tracks";

// The items differ on purpose. o1 has both a position and a destination, o2 only a destination and
// o3 only a position, which makes two riders and two doors. Only o1 has a phone and a dealerId,
// and o3 has an empty dealerName; the button and name checks rest on these gaps.
const char *const kThreeItems = R"({"items": [
    {"orderId": "o1", "orderNumber": "ORD-1", "agent": {"name": "Hari", "phone": "9800000001"},
     "dealerId": "d1", "dealerName": "Everest Gas", "state": "live", "vehicle": "truck",
     "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z"},
     "destination": {"lat": 27.72, "lng": 85.33},
     "progress": {"remainingS": 90, "approx": false}},
    {"orderId": "o2", "orderNumber": "ORD-2", "agent": {"name": "Sita"}, "state": "waiting",
     "destination": {"lat": 27.68, "lng": 85.31}},
    {"orderId": "o3", "orderNumber": "ORD-3", "agent": {"name": "Ram"}, "dealerName": "",
     "state": "live", "late": true, "signalLost": true,
     "position": {"lat": 27.66, "lng": 85.28, "at": "2026-03-01T04:15:00Z"}}]})";

class FleetMapPageTest : public TrackingWidgetTest
{
protected:
    // The routes must be in place before open, which reaches the page by its path.
    FleetMapPageTest() { addTrackingRoutes(m_root->routes); }
    FleetMapPage *open(bool admin = false)
    {
        FleetMapRequest request{
            .title = QStringLiteral("Deliveries on the road"),
            .loader = [] { return DeliveryTrackRepository().fleetForDealer(QStringLiteral("d1")); },
            .showDealer = admin,
            .dealerTracking = {}};
        // Only the admin's request gets a callback. It records each choice in order, and the
        // dealer's request leaves it empty.
        if (admin) {
            request.dealerTracking = [this](const QString &dealer, bool enabled) {
                m_switched.push_back({dealer, enabled});
            };
        }
        m_root->open(QStringLiteral("/FleetMapPage"), request);
        // The cast gives null if the navigator shows another kind of page.
        auto *page = qobject_cast<FleetMapPage *>(m_root->navigator->currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    void settleLoad(FleetMapPage *page, const char *body)
    {
        // Returns at once if that body is shown already, so it can't be used to wait for a reload
        // that keeps the same body; such a wait needs the request or emit count.
        ASSERT_TRUE(waitUntil([&] { return page->shownBody() == QString::fromUtf8(body); }));
        AppRootStandIn::settle();
    }
    std::vector<std::pair<QString, bool>> m_switched;
};

TEST_F(FleetMapPageTest, ThreeItemsGiveTwoRidersTwoDoorsAndOneFraming)
{
    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, kThreeItems));
    FleetMapPage *page = open();
    settleLoad(page, "loaded");
    ASSERT_TRUE(waitUntil([&] { return page->isFramed(); }));
    AppRootStandIn::settle();
    // A copy, so the framed camera is still at hand after the map has moved on.
    const MapCamera camera = *page->map()->camera();
    for (const auto &[lat, lng] : std::vector<std::pair<double, double>>{
             {27.70, 85.30}, {27.72, 85.33}, {27.68, 85.31}, {27.66, 85.28}}) {
        // Projects each rider and door to the screen: framing is right when the four points fall
        // inside the view, whatever zoom was chosen.
        const QPointF at = camera.toScreen(GeoPoint(lat, lng));
        EXPECT_TRUE(QRectF(QPointF(0, 0), camera.size()).contains(at)) << lat << "," << lng;
    }
    // The comparison is ordered: doors come before riders, and within each kind they follow the
    // order ids.
    EXPECT_EQ(page->map()->markers(),
              (QList<MapMarker>{{.id = "door-o1", .position = GeoPoint(27.72, 85.33)},
                                {.id = "door-o2", .position = GeoPoint(27.68, 85.31)},
                                {.id = "rider-o1", .position = GeoPoint(27.70, 85.30)},
                                {.id = "rider-o3", .position = GeoPoint(27.66, 85.28)}}));
    // Later lists do not move the camera.
    page->map()->setCamera(camera.movedTo(GeoPoint(0, 0), 3));
    m_clock.advance(15s);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("GET", kDealerFleet) == 2; }));
    AppRootStandIn::settle();
    // Still the zoom of 3 set by hand; a second framing would have brought the camera back to the
    // four points.
    EXPECT_EQ(page->map()->camera()->zoom(), 3);
    // A row's tap moves onto its rider at zoom 16.
    QTest::mouseClick(page->rows()[2], Qt::LeftButton, {}, QPoint(4, 4));
    AppRootStandIn::settle();
    EXPECT_EQ(page->map()->camera()->zoom(), 16);
    // The tapped row is the third, o3, whose rider is at latitude 27.66.
    EXPECT_NEAR(page->map()->camera()->center().latitude(), 27.66, 1e-6);
}

TEST_F(FleetMapPageTest, OnePointIsShownAtZoom16AndNoPointLeavesTheCamera)
{
    // The first list has an item but neither position nor destination, so there is nothing to
    // frame. The second list brings one point.
    m_server.onSequence(
        "GET", kDealerFleet,
        {ScriptedResponse::json(200, R"({"items": [{"orderId": "o1", "state": "waiting"}]})"),
         ScriptedResponse::json(200, R"({"items": [{"orderId": "o1",
            "position": {"lat": 27.70, "lng": 85.30, "at": "2026-03-01T04:15:00Z"}}]})")});
    FleetMapPage *page = open();
    settleLoad(page, "loaded");
    // A list without points does not use up the one framing, which is still open for the next
    // list. The camera keeps its starting centre and zoom.
    EXPECT_FALSE(page->isFramed());
    EXPECT_NEAR(page->map()->camera()->center().latitude(), 27.7172, 1e-9);
    EXPECT_EQ(page->map()->camera()->zoom(), 12);
    m_clock.advance(15s);
    ASSERT_TRUE(waitUntil([&] { return page->isFramed(); }));
    AppRootStandIn::settle();
    // A single point has no extent to fit, so the zoom is a fixed 16.
    EXPECT_EQ(page->map()->camera()->zoom(), 16);
    EXPECT_NEAR(page->map()->camera()->center().longitude(), 85.30, 1e-6);
}

TEST_F(FleetMapPageTest, AFailedFirstLoadShowsItsTextAndAFailedReloadKeepsTheList)
{
    // Three loads 15 s apart: a refusal with no list yet, a good list, then a failure that must
    // leave that list alone.
    m_server.onSequence("GET", kDealerFleet,
                        {ScriptedResponse::json(403, R"({"error": {"code": "trackingOff"}})"),
                         ScriptedResponse::json(200, kThreeItems),
                         ScriptedResponse::json(500, "{}")});
    FleetMapPage *page = open();
    int emits = 0;
    const Subscription counting = page->cubit().listen([&](const FleetState &) { ++emits; });
    settleLoad(page, "error");
    // The first answer may have come before the count began.
    const int before = emits;
    // The page turns the code trackingOff into a sentence and does not show the code itself.
    EXPECT_EQ(page->errorText()->text(), u"Live tracking is switched off for this delivery.");
    m_clock.advance(15s);
    settleLoad(page, "loaded");
    EXPECT_EQ(page->rows().size(), 3);
    // One load gives one emit, which the wait for before + 2 below depends on.
    ASSERT_EQ(emits, before + 1);
    m_clock.advance(15s);
    // The body reads "loaded" both before and after the failed reload, so the emit count is what
    // tells that it has ended.
    ASSERT_TRUE(waitUntil([&] { return emits == before + 2; }));
    AppRootStandIn::settle();
    EXPECT_EQ(page->shownBody(), u"loaded");
    EXPECT_EQ(page->rows().size(), 3);

    // An empty answer is a success: unlike the failure before it, it replaces the three rows with
    // the empty body.
    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, R"({"items": []})"));
    m_clock.advance(15s);
    settleLoad(page, "empty");
}

TEST_F(FleetMapPageTest, ChipsNameTheirStateAndAlertsColourTheRow)
{
    const QWidget *context = &m_root->window;
    const auto item = [](const char *json) {
        return FleetItem::fromMap(ordered_json::parse(json));
    };
    // 90 s is 1.5 minutes and shows as 2, not cut down to 1. A missing approx counts as
    // approximate, so "About" goes away only with an explicit false. A live item without a
    // position reads like a waiting one.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"state": "waiting", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"}})",
         "Setting off"},
        {R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
             "progress": {"remainingS": 90, "approx": false}})",
         "2 min away"},
        {R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
             "progress": {"remainingS": 90}})",
         "About 2 min away"},
        {R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"},
             "progress": {"arrived": true}})",
         "Arriving now"},
        {R"({"state": "live", "position": {"lat": 1, "lng": 2, "at": "2026-03-01T04:15:00Z"}})",
         "On the way"},
        {R"({"state": "live"})", "Setting off"},
    };
    for (const auto &[json, text] : cases)
        EXPECT_EQ(FleetChip::etaText(context, item(json)), QString::fromUtf8(text)) << json;

    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, kThreeItems));
    FleetMapPage *page = open();
    settleLoad(page, "loaded");
    const QList<FleetRow *> rows = page->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0]->alerts());
    EXPECT_TRUE(rows[2]->alerts());
    // In Qt isVisible is true only when every ancestor is visible too, so this also needs the row
    // and the window on show.
    EXPECT_TRUE(rows[2]->chip()->latePill()->isVisible());
    EXPECT_TRUE(rows[2]->chip()->lostPill()->isVisible());
    EXPECT_EQ(rows[2]->chip()->lostPill()->args().label, u"No signal");
    EXPECT_FALSE(rows[0]->chip()->latePill()->isVisible());
    EXPECT_EQ(rows[0]->chip()->etaPill()->args().label, u"2 min away");
    // The object name is built from the order id, so it stays with the order and not with its
    // place in the list.
    EXPECT_EQ(rows[0]->objectName(), u"fleet-row-o1");
}

TEST_F(FleetMapPageTest, TheDealerSeesAgentsOnlyAndTheAdminSeesDealersAndTheMenu)
{
    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, kThreeItems));
    FleetMapPage *dealer = open();
    settleLoad(dealer, "loaded");
    QList<FleetRow *> rows = dealer->rows();
    // The item does carry a dealer name; it is left out because showDealer is false.
    EXPECT_EQ(rows[0]->namesText()->text(), u"Hari");
    EXPECT_EQ(rows[0]->menuButton(), nullptr);
    ASSERT_NE(rows[0]->callButton(), nullptr);
    // The second item's agent has no phone, so its row has no call button at all.
    EXPECT_EQ(rows[1]->callButton(), nullptr);

    FleetMapPage *admin = open(true);
    settleLoad(admin, "loaded");
    // The rows are read again because the earlier list belongs to the dealer's page.
    rows = admin->rows();
    EXPECT_EQ(rows[0]->namesText()->text(), u"Hari · Everest Gas");
    // An empty dealer name adds no separator after the agent's name.
    EXPECT_EQ(rows[2]->namesText()->text(), u"Ram");
    ASSERT_NE(rows[0]->menuButton(), nullptr);
    EXPECT_EQ(rows[0]->menuButton()->objectName(), u"fleet-menu-o1");
    // Even for the admin the menu needs a dealerId, which the second item lacks.
    EXPECT_EQ(rows[1]->menuButton(), nullptr);
    rows[0]->chooseDealerTracking(false);
    rows[0]->chooseDealerTracking(true);
    // Both choices arrive in order with the dealer id of the row's own item.
    EXPECT_EQ(m_switched, (std::vector<std::pair<QString, bool>>{{"d1", false}, {"d1", true}}));
}

TEST_F(FleetMapPageTest, ThePagePausesItsHolderWhileHiddenAndClosesItWhenLeft)
{
    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, kThreeItems));
    FleetMapPage *page = open();
    settleLoad(page, "loaded");
    m_root->window.hide();
    AppRootStandIn::settle();
    EXPECT_TRUE(page->cubit().isPaused());
    // A minute covers four reloads of 15 s, none of which may happen while the window is hidden.
    m_clock.advance(1min);
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("GET", kDealerFleet), 1);
    m_root->window.show();
    // The clock stands still here, so the second request comes from showing the window and not
    // from a timer.
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("GET", kDealerFleet) == 2; }));
    FleetCubit *cubit = &page->cubit();
    EXPECT_FALSE(cubit->isClosed());
    m_root->navigator->pop();
    // Widgets released with deleteLater wait for a DeferredDelete event, which plain event
    // processing at this level may not deliver. Sending it here destroys a page so released before
    // the clock moves on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppRootStandIn::settle();
    m_clock.advance(1min);
    AppRootStandIn::settle();
    // Four more reload periods pass after the page was left and the count stays at 2.
    EXPECT_EQ(m_server.requestCount("GET", kDealerFleet), 2);
}

// The rows stand a hundredth of the window's height apart, also once the window changes size
// after the list came.
TEST_F(FleetMapPageTest, TheRowGapFollowsTheWindowsHeight)
{
    m_server.on("GET", kDealerFleet, ScriptedResponse::json(200, kThreeItems));
    FleetMapPage *page = open();
    settleLoad(page, "loaded");
    const auto gap = [page] {
        const QList<FleetRow *> rows = page->rows();
        // QRect::bottom is top + height - 1, hence the last - 1. A row at top 0 with height 60 has
        // its bottom at 59, and a next top of 69 gives 69 - 59 - 1 = 9.
        return rows[1]->geometry().top() - rows[0]->geometry().bottom() - 1;
    };
    EXPECT_EQ(gap(), 9);
    m_root->window.resize(420, 1400);
    AppRootStandIn::settle();
    // 1400 / 100 = 14. The list has not been loaded again, so the resize alone must have changed
    // the gap.
    EXPECT_EQ(gap(), 14);
}

}  // namespace
}  // namespace vorna::test
