// The order-placed page driven end to end, and its scene's frames.
#include "features/ad/presentation/ad_cubit.h"
#include "features/ad/presentation/widgets/ad_banner_carousel.h"
#include "features/ordering/presentation/placed/order_placed_scene.h"
#include "features/ordering/presentation/placed/order_success_page.h"

#include "core/frame/ad_carousel_slot.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include "orders_root.h"

namespace vorna::test {
namespace {

class OrderSuccessPageTest : public OrdersPageTest
{
protected:
    // The base constructor has already built m_root, so the answers and the route can be added
    // here. By default there are no published tips and the list holds one order. The safety route
    // opens a plain widget.
    OrderSuccessPageTest()
    {
        m_server.on("GET", "/v2/content/safety", ScriptedResponse::json(200, R"({"items":[]})"));
        m_server.on("GET", "/v2/orders",
                    ScriptedResponse::json(200, pageJson({orderJson("o1", "placed")}, 1, false)));
        m_root->routes.add(QStringLiteral("/SafetyPage"),
                           [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    }

    // Without an order the extra stays an empty std::any, which is how the page learns that there
    // is nothing to show or open. The wait ends once the tips request has reached the server. A
    // failed assertion in this helper leaves only the helper, not the calling test, so callers
    // check the page pointer themselves where they depend on it.
    void openPlaced(bool withOrder = true)
    {
        std::any extra;
        if (withOrder)
            extra = OrderV2Model::fromMap(orderJson("o1", "placed"));
        m_root->open(QStringLiteral("/OrderSuccessPage"), extra);
        ASSERT_TRUE(
            waitUntil([this] { return m_server.requestCount("GET", "/v2/content/safety") == 1; }));
        AppRootStandIn::settle();
    }
    OrderSuccessPage *placed() const { return page<OrderSuccessPage>(); }

    AdCarouselSlot m_ads{.build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
        return new AdBannerCarousel(args, parent);
    }};
    // Loads of the order list's first page (each also asks for the tab counts).
    int listLoads() const
    {
        int loads = 0;
        for (const RecordedRequest &request : m_server.requests())
            loads += request.path == "/v2/orders" && request.rawQuery.contains("limit=20");
        return loads;
    }
};

// Both presses come before the event loop runs again, so the second one arrives while the first is
// still being handled. The customer role set by the base fixture is what makes the history tab
// index 1.
TEST_F(OrderSuccessPageTest, ADoubleTapNavigatesAndReloadsOnce)
{
    openPlaced();
    OrderSuccessPage *page = placed();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->orderBadge());
    EXPECT_EQ(page->historyTabIndex(), 1);
    // An empty list of published tips leaves the built-in one.
    page->setTipIndex(2);
    // Tip indexes start at 0, so index 2 is the third built-in tip.
    EXPECT_EQ(page->tipText()->text(), l10n::orderSuccessSafetyTip3(page));

    CusButton *view = page->viewOrderButton();
    view->accessiblePress();
    view->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return listLoads() == 1; }));
    AppRootStandIn::settle();
    // The wait above ends at the first load. Checking again after settling catches a second load
    // that would arrive late.
    EXPECT_EQ(listLoads(), 1);
    // The success page is gone from the stack: the order details took its place above the starting
    // page.
    EXPECT_EQ(m_root->navigator->locations(), (QStringList{"/ProbePage", "/OrderDetailPage"}));
}

// The role is set before the page opens. A dealer member has the history at tab 2 instead of 1,
// and an opening without an order has neither the badge nor the button that would view it.
TEST_F(OrderSuccessPageTest, AMemberLandsOnTabTwoAndNoOrderLeavesOutTheBadge)
{
    signInAs("delivery");
    openPlaced(false);
    OrderSuccessPage *page = placed();
    EXPECT_EQ(page->historyTabIndex(), 2);
    EXPECT_FALSE(page->orderBadge());
    EXPECT_FALSE(page->viewOrderButton());
    page->historyButton()->accessiblePress();
    page->historyButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return listLoads() == 1; }));
    AppRootStandIn::settle();
    // Going to the history adds no page; it returns to the starting page and reloads the list.
    EXPECT_EQ(m_root->navigator->locations(), QStringList{"/ProbePage"});
}

TEST_F(OrderSuccessPageTest, APublishedTipShowsInTheLanguageItHas)
{
    // This replaces the empty answer set in the constructor, so it has to come before the page is
    // opened.
    m_server.on(
        "GET", "/v2/content/safety",
        ScriptedResponse::json(200, R"({"items":[{"bodyEn":"Check the seal.","bodyNe":" "}]})"));
    openPlaced();
    // openPlaced only waits for the request to be counted, so the text needs its own wait until
    // the answer is shown.
    ASSERT_TRUE(waitUntil([this] { return placed()->tipText()->text() == u"Check the seal."; }));
    m_root->language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    AppRootStandIn::settle();
    // A blank Nepali body falls back to the English one.
    EXPECT_EQ(placed()->resolvedTip(), u"Check the seal.");
}

// The ad slot and the text size are both in place before the page is built. The device scale of
// 3.0 reaches the tip unchanged, while the title stops at 2.5. The app's own 2.0 then takes over
// from the device value and, being below the limit, reaches the title as it is, which shows that
// 2.5 is a cap and not a fixed size.
TEST_F(OrderSuccessPageTest, TheCarouselOfItsPlacementShowsAndTheTitleStopsGrowingAt2_5)
{
    ProviderScope::of(&m_root->window).provide(&m_ads);
    // The system's text size reaches past what the app's own setting offers.
    m_root->media.setDeviceSettings({.textScale = 3.0, .disableAnimations = true}, false);
    AppRootStandIn::settle();
    openPlaced();
    OrderSuccessPage *page = placed();
    ASSERT_TRUE(page);
    auto *carousel = qobject_cast<AdBannerCarousel *>(page->adCarousel());
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->cubit().placement(), u"order_success");
    EXPECT_EQ(carousel->bannerHeight(), 120);
    EXPECT_EQ(carousel->banners().front().fit, ImageFit::cover);
    EXPECT_DOUBLE_EQ(page->title()->textScale(), 2.5);
    EXPECT_DOUBLE_EQ(page->tipText()->textScale(), 3.0);
    m_root->accessibility.setTextScale(2.0);
    AppRootStandIn::settle();
    EXPECT_DOUBLE_EQ(page->title()->textScale(), 2.0);
}

TEST(OrderPlacedSceneTest, ThePackagesFollowOneAnotherAtTheirTimes)
{
    // The rows sit on both sides of each change: a stage includes its start and excludes its end.
    // The package is wrapped from 600 up to 2140, in flight up to 2520 and landed up to 3500. The
    // second figure is already there at 2900, so it shares the scene with the landed package until
    // 3500, when the package is no longer drawn on its own.
    const struct
    {
        double t;
        bool wrapped;
        bool inFlight;
        bool landed;
        bool second;
    } cases[] = {
        {599, false, false, false, false}, {600, true, false, false, false},
        {2139, true, false, false, false}, {2140, false, true, false, false},
        {2519, false, true, false, false}, {2520, false, false, true, false},
        {2900, false, false, true, true},  {3499, false, false, true, true},
        {3500, false, false, false, true}, {6800, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        // The frame follows from time, width and height alone, so it can be checked without a
        // widget or a clock.
        const OrderPlacedScene::Frame frame = OrderPlacedScene::frameAt(c.t, 400, 100);
        EXPECT_EQ(frame.wrapped.has_value(), c.wrapped);
        EXPECT_EQ(frame.inFlight.has_value(), c.inFlight);
        EXPECT_EQ(frame.landed.has_value(), c.landed);
        EXPECT_EQ(frame.second.has_value(), c.second);
    }
    const OrderPlacedScene::Frame start = OrderPlacedScene::frameAt(0, 400, 100);
    EXPECT_DOUBLE_EQ(start.groundY, 82);
    // This is 112 - 120 = -8, so the first figure starts slightly past the left edge.
    EXPECT_DOUBLE_EQ(start.first.topLeft.x(), 0.28 * 400 - 120);
    EXPECT_FALSE(start.first.seq);
    EXPECT_EQ(OrderPlacedScene::frameAt(1700, 400, 100).first.seq, VorFigSeq::throwSeq);
    // Dereferencing needs a time at which the optional is filled; 1200 lies inside the wrapped
    // stage.
    EXPECT_TRUE(OrderPlacedScene::frameAt(1200, 400, 100).wrapped->taped);
    EXPECT_EQ(OrderPlacedScene::frameAt(3500, 400, 100).second->seq, VorFigSeq::pickup);
    EXPECT_EQ(OrderPlacedScene::frameAt(4400, 400, 100).second->carry, VorFigCarry::shoulder);
    // At the end the second figure stands at x = 460, beyond the right edge of a scene 400 wide.
    EXPECT_DOUBLE_EQ(OrderPlacedScene::frameAt(6800, 400, 100).second->topLeft.x(), 1.15 * 400);
}

class OrderPlacedSceneMotionTest : public AppFixture
{
};

TEST_F(OrderPlacedSceneMotionTest, PlaysOnceOnTheClockOrStandsStillUnderReducedMotion)
{
    AppRootStandIn moving(MediaSettings{});
    auto *scene = new OrderPlacedScene(100, &moving.window);
    moving.window.show();
    AppRootStandIn::settle();
    ASSERT_FALSE(scene->isStill());
    EXPECT_TRUE(scene->isRunning());
    // Seven seconds run past the end of the scene. The elapsed time must stop at exactly the
    // duration, so it neither overshoots nor starts again.
    m_clock.advance(std::chrono::milliseconds(7000));
    AppRootStandIn::settle();
    EXPECT_DOUBLE_EQ(scene->elapsedMs(), OrderPlacedScene::kDurationMs);
    EXPECT_FALSE(scene->isRunning());

    AppRootStandIn still;  // animations off
    auto *stillScene = new OrderPlacedScene(100, &still.window);
    still.window.show();
    AppRootStandIn::settle();
    EXPECT_TRUE(stillScene->isStill());
    EXPECT_FALSE(stillScene->isRunning());
}

}  // namespace
}  // namespace vorna::test
