// The customer's home end to end: the home refresh and its triggers, the hooks, the
// coverage states, the order card's tiles and price board, against the fake server.
#include "features/credit/api/my_credit_cubit.h"
#include "features/customer_home/presentation/views/home_card.h"
#include "features/customer_home/presentation/views/home_credit_card.h"
#include "features/customer_home/presentation/views/home_inline_banner.h"
#include "features/customer_home/presentation/views/home_order.h"
#include "features/customer_home/presentation/views/order_action_tile.h"
#include "features/customer_home/presentation/views/price_dashbord_widget.h"
#include "features/loyalty/api/daily_reward_section.h"
#include "features/order/api/coverage_model.h"
#include "features/order/api/dealer_summary.h"

#include "core/deep_link/pending_easy_order.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/coming_soon_page.h"
#include "core/navigation/home_refresh_hook.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"

#include "home_root.h"
#include "l10n/l10n.h"

#include <QLabel>
#include <QPointer>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Adds the coverage script to the home fixture. The script and the address have to be set before
// openHome() wherever a test expects the first refresh to find them; tests that start without a
// usable address or online state change those afterwards.
class CustomerHomeTest : public HomeTest
{
protected:
    // Sets what GET /v2/coverage answers from now on. Tests call it, or script a 500 on the same
    // path, several times in one run and count on the latest script being the one served.
    void serveCoverage(const ordered_json &coverage)
    {
        m_server.on("GET", "/v2/coverage",
                    ScriptedResponse::json(200, QByteArray::fromStdString(coverage.dump())));
    }
    // Opens the home in its ordinary state, with a covering dealer and the order card on screen.
    // The space in "27.7, 85.3" is deliberate: the first test checks that coordinateText() comes
    // back without it.
    CustomerOrderPage *openCovered(const ordered_json &coverage = homeCoverage())
    {
        serveCoverage(coverage);
        setAddress("Baneshwor", "27.7, 85.3");
        CustomerOrderPage *page = openHome();
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        // A timeout therefore records a failure but still hands the page to the caller.
        EXPECT_TRUE(
            waitUntil([page] { return page->orderCard() && page->orderCard()->isVisible(); }));
        AppRootStandIn::settle();
        return page;
    }
    // Gives the raw query of the first coverage request, still percent-encoded, or an empty string
    // when none was sent, so that a contains() check on it then fails.
    QString coverageQuery() const
    {
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/coverage")
                return QString::fromUtf8(request.rawQuery);
        }
        return {};
    }
};

TEST_F(CustomerHomeTest, ASecondVisitWithinTheCacheSendsNoCoverageAndReadsTheAddressUntrimmed)
{
    CustomerOrderPage *page = openCovered();
    // The path is given without /v2, which requestsTo() adds itself.
    EXPECT_EQ(requestsTo("/coverage"), 1);
    EXPECT_TRUE(coverageQuery().contains(u"lat=27.7"));
    EXPECT_EQ(page->coordinateText(), u"27.7,85.3");
    EXPECT_EQ(page->location(), u"Baneshwor");
    EXPECT_EQ(page->addressText()->text(), u"Baneshwor");
    EXPECT_EQ(page->nameText()->text(), u"Sita Sharma");
    EXPECT_FALSE(page->notificationsOff());
    EXPECT_FALSE(page->notificationBanner()->isVisible());
    // Polled, because the unread count may be asked for after the order card is already on screen.
    EXPECT_TRUE(waitUntil([this] { return requestsTo("/notifications/unread-count") == 1; }));

    // The shell's home tab, and the window shown again, each run the home refresh.
    const std::size_t refreshes = m_permissions.callCount(QStringLiteral("status"));
    // Calls of the permission channel's "status" serve as the counter of home refreshes: a refresh
    // asks for it once, so the count rises by one here and by one more after the window returns.
    EXPECT_TRUE(runHomeRefreshHook());
    AppRootStandIn::settle();
    EXPECT_EQ(m_permissions.callCount(QStringLiteral("status")), refreshes + 1);
    // Both steps need their own settle(), so that the window is really hidden before it is shown
    // again and the second show counts as a return.
    m_root->window.showMinimized();
    AppRootStandIn::settle();
    m_root->window.showNormal();
    AppRootStandIn::settle();
    EXPECT_EQ(m_permissions.callCount(QStringLiteral("status")), refreshes + 2);
    // Two refreshes later there is still the one coverage request. The fake clock has not been
    // moved by minutes, so the cached answer is still valid.
    EXPECT_EQ(requestsTo("/coverage"), 1);
    EXPECT_TRUE(page->orderCard()->isVisible());
    // A lower bound, since the test fixes that the refreshes ask again but not how many requests
    // result.
    EXPECT_GE(requestsTo("/notifications/unread-count"), 2);
}

TEST_F(CustomerHomeTest, WithoutCoordinatesTheLocationOffCardShowsUntilAUsableAddressArrives)
{
    serveCoverage(homeCoverage());
    // The label is filled in but the raw text does not parse as coordinates. That alone puts the
    // home in the location-off state, and the heading asks for a location in place of showing
    // "Somewhere".
    setAddress("Somewhere", "not a place");
    CustomerOrderPage *page = openHome();
    EXPECT_TRUE(waitUntil([page] { return page->locationOff(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(page->deniedCard()->isVisible());
    EXPECT_EQ(page->addressText()->text(), u"Set your location");
    EXPECT_FALSE(page->lowStockBanner()->isVisible());
    EXPECT_EQ(page->checklistCard(), nullptr);
    // Without a point neither request goes out, although the connection is up.
    EXPECT_EQ(requestsTo("/coverage"), 0);
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 0);

    // The card's action opens the address editor; its return refreshes.
    click(page->deniedCard()->actionButton());
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->path, u"/YourAddressPage");
    // Back to the home with the address still unusable, so this return alone must not send a
    // coverage request. The count of one at the end covers that too.
    m_root->navigator->pop();
    AppRootStandIn::settle();

    // A usable address in the holder brings the coverage back without a tap.
    setAddress("Baneshwor", "27.7,85.3");
    EXPECT_TRUE(waitUntil([page] { return page->orderCard() && page->orderCard()->isVisible(); }));
    EXPECT_FALSE(page->deniedCard()->isVisible());
    EXPECT_EQ(requestsTo("/coverage"), 1);
}

TEST_F(CustomerHomeTest, OfflineNothingIsSentAndTheBannerShowsUntilTheConnectionReturns)
{
    serveCoverage(homeCoverage());
    setAddress("Baneshwor", "27.7,85.3");
    // Set before the page is opened, so that the first refresh already finds the home offline and
    // has no chance to send anything.
    m_connectivity.setOnline(false);
    CustomerOrderPage *page = openHome();
    EXPECT_TRUE(waitUntil([page] { return !page->isOnline(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(page->offlineBanner()->isVisible());
    EXPECT_EQ(page->offlineBanner()->bodyText(), u"Offline — you can still call your merchant");
    // No coverage has ever been loaded here, so the loading card stays under the banner. A home
    // that goes offline later keeps its order card instead.
    EXPECT_TRUE(page->loadingCard()->isVisible());
    EXPECT_EQ(requestsTo("/coverage"), 0);
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 0);

    // Changing the fake is not enough: the home learns of it at the next check, which needs the
    // clock moved on.
    m_connectivity.setOnline(true);
    nextConnectivityCheck();
    EXPECT_TRUE(waitUntil([page] { return page->orderCard() && page->orderCard()->isVisible(); }));
    EXPECT_FALSE(page->offlineBanner()->isVisible());
    EXPECT_EQ(requestsTo("/coverage"), 1);
}

// Both homes register with the one home refresh hook. The newer takes it over, and the older,
// destroyed afterwards, must leave that registration alone.
TEST_F(CustomerHomeTest, ClosingTheOlderOfTwoHomesKeepsTheNewersHooks)
{
    setAddress("Baneshwor", "27.7,85.3");
    serveCoverage(homeCoverage());
    // The unique_ptr decides the lifetime although the window is the parent. Deleting a child
    // widget takes it out of its parent's list, so the window does not delete it a second time as
    // long as the reset comes first.
    auto older = std::make_unique<CustomerOrderPage>(CustomerOrderPage::Options{.areaMap = false},
                                                     &m_root->window);
    auto newer = std::make_unique<CustomerOrderPage>(CustomerOrderPage::Options{.areaMap = false},
                                                     &m_root->window);
    AppRootStandIn::settle();
    older.reset();
    // Counting starts here, with a handler in place of the fixture's, so the status calls made
    // while the two homes opened do not enter the total.
    int refreshes = 0;
    m_permissions.on(QStringLiteral("status"), [&](const ordered_json &) {
        ++refreshes;
        return "granted";
    });
    EXPECT_TRUE(runHomeRefreshHook());
    AppRootStandIn::settle();
    EXPECT_EQ(refreshes, 1);
    // With the last home gone the hook has nothing to run and reports false.
    newer.reset();
    EXPECT_FALSE(runHomeRefreshHook());
}

// Drives one open page through the states in turn, so it also checks that the card of the previous
// row goes away and not just that the new one appears.
TEST_F(CustomerHomeTest, EachCoverageStateShowsItsCard)
{
    setAddress("Baneshwor", "27.7,85.3");
    CustomerOrderPage *page = openHome();
    const struct
    {
        const char *name;
        // A null value stands for a failing server: that row is scripted as a 500 in place of a
        // coverage body.
        ordered_json coverage;
        const char *shown;
    } cases[] = {
        {"no dealer", {{"available", false}}, "noMerchant"},
        // A dealer that sells nothing is that dealer out of stock, with no area request.
        {"out of stock",
         {{"available", true},
          {"dealer",
           {{"id", "d1"},
            {"displayName", "Everest Gas"},
            {"shortageNotice", {{"reason", "truck"}}}}}},
         "outOfStock"},
        {"error", nullptr, "error"},
        {"available", homeCoverage(), "order"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.coverage.is_null())
            m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, R"({"code":"boom"})"));
        else
            serveCoverage(row.coverage);
        // Six minutes is 360 s, past the 300 s for which a coverage answer is reused. Without this
        // step the second row would be answered from the first row's result.
        m_clock.advance(std::chrono::minutes(6));
        // Asks the shared holder directly and waits for it, so the row does not depend on what
        // triggers a home refresh. The page shows the result because it reads the same holder.
        runTask(m_orders.availableatlocation(page, QStringLiteral("27.7,85.3")));
        AppRootStandIn::settle();
        // A std::string, so that the comparisons below compare text; with two const char pointers
        // they would compare addresses.
        const std::string shown = row.shown;
        // A card may not have been built yet, hence the null check before isVisible(). The four
        // comparisons together demand that exactly one of these cards is visible in each row.
        EXPECT_EQ(page->noMerchantCard() && page->noMerchantCard()->isVisible(),
                  shown == "noMerchant");
        EXPECT_EQ(page->outOfStockCard() && page->outOfStockCard()->isVisible(),
                  shown == "outOfStock");
        EXPECT_EQ(page->errorCard() && page->errorCard()->isVisible(), shown == "error");
        EXPECT_EQ(page->orderCard() && page->orderCard()->isVisible(), shown == "order");
        // The shortage banner comes on top of the out-of-stock card, with the reason code "truck"
        // turned into a sentence for the customer.
        if (shown == "outOfStock") {
            EXPECT_TRUE(page->shortageBanner()->isVisible());
            EXPECT_EQ(page->shortageBanner()->bodyText(), u"Delayed refill truck");
            EXPECT_TRUE(page->outOfStockCard()->accessibleName().contains(u"Out of stock"));
        }
    }
    // The error card's retry asks for the trimmed coordinates.
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, R"({"code":"boom"})"));
    // The last row left a good answer in the cache; it has to expire before the 500 can be seen.
    m_clock.advance(std::chrono::minutes(6));
    runTask(m_orders.availableatlocation(page, QStringLiteral("27.7,85.3")));
    AppRootStandIn::settle();
    // Taken after the failed load, so that the retry is measured by its own request.
    const int before = requestsTo("/coverage");
    // Moves past the cache time again, so that a request after the tap cannot be replaced by
    // something kept from before.
    m_clock.advance(std::chrono::minutes(6));
    click(page->errorCard()->actionButton());
    EXPECT_TRUE(waitUntil([&] { return requestsTo("/coverage") == before + 1; }));
}

// Each refresh in the error state passes through loading to the same error: the card the
// column measured stays; a change of language builds it, and the location-off card, again in
// the new language.
TEST_F(CustomerHomeTest, TheErrorCardStaysThroughARefreshAndTheStateCardsFollowTheLanguage)
{
    m_server.on("GET", "/v2/coverage", ScriptedResponse::json(500, R"({"code":"boom"})"));
    setAddress("Baneshwor", "27.7,85.3");
    CustomerOrderPage *page = openHome();
    // errorCard() can be null until the state is first shown, so the pointer is tested before its
    // visibility, and the test stops here if the card never comes.
    ASSERT_TRUE(waitUntil([page] { return page->errorCard() && page->errorCard()->isVisible(); }));
    // A QPointer turns null when its widget is destroyed. It can therefore prove both that the
    // card survived the refresh and, after the change of language, that the old card is gone.
    const QPointer<VornaStateCard> card = page->errorCard();
    const int before = requestsTo("/coverage");
    m_clock.advance(std::chrono::minutes(6));
    EXPECT_TRUE(runHomeRefreshHook());
    // Waits for the request as well as the card. Visibility alone could be satisfied by the card
    // from before the refresh.
    ASSERT_TRUE(waitUntil(
        [&] { return requestsTo("/coverage") == before + 1 && page->errorCard()->isVisible(); }));
    EXPECT_EQ(page->errorCard(), card.data());

    // findChild gives the first label it meets in the card, which is the message compared with the
    // localized text below.
    const QString english = page->errorCard()->findChild<QLabel *>()->text();
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    ASSERT_TRUE(page->errorCard() && page->errorCard()->isVisible());
    const QString shown = page->errorCard()->findChild<QLabel *>()->text();
    EXPECT_EQ(shown, l10n::couldNotReachVorna(page));
    EXPECT_NE(shown, english);
    EXPECT_TRUE(card.isNull());
    // The location-off card is hidden in this state but must be rebuilt as well, or it would
    // appear later in the old language.
    EXPECT_EQ(page->deniedCard()->findChild<QLabel *>()->text(), l10n::locationIsOff(page));
    // Guards the check above: if the Nepali text were the same as the English one, a card that was
    // never rebuilt would pass.
    EXPECT_NE(l10n::locationIsOff(page), u"Location is off");
    EXPECT_FALSE(page->deniedCard()->isVisible());
}

TEST_F(CustomerHomeTest, StockBannersShowLowStockFirstAndTheNoticesReason)
{
    // The third argument is merged into the dealer record, so both notices arrive with an
    // otherwise ordinary dealer.
    CustomerOrderPage *page = openCovered(
        homeCoverage(1900, 0,
                     {{"lowStock", true},
                      {"shortageNotice", {{"reason", "other"}, {"customText", "Truck late"}}}}));
    EXPECT_TRUE(page->lowStockBanner()->isVisible());
    EXPECT_TRUE(page->shortageBanner()->isVisible());
    // A smaller y is higher up in the same column, so this fixes the order of the two banners.
    EXPECT_LT(page->lowStockBanner()->y(), page->shortageBanner()->y());
    // With the reason "other" the dealer's own text is shown.
    EXPECT_EQ(page->shortageBanner()->bodyText(), u"Truck late");
    const struct
    {
        // No value means a notice without a reason. It gives an empty text, as does a code the
        // home does not know, such as "weather".
        std::optional<QString> reason;
        QString text;
    } reasons[] = {{QStringLiteral("demand"), QStringLiteral("High demand")},
                   {QStringLiteral("distributor"), QStringLiteral("Distributor shortage")},
                   {QStringLiteral("weather"), QString()},
                   {std::nullopt, QString()}};
    for (const auto &row : reasons) {
        EXPECT_EQ(CustomerOrderPage::shortageReasonText(page, {.reason = row.reason}), row.text);
    }
}

// The first account decides. In the third row it is settled, so the 500 owed on the second account
// does not bring the card up.
TEST_F(CustomerHomeTest, TheCreditCardShowsOnlyAnOwedFirstAccount)
{
    const struct
    {
        const char *name;
        ordered_json items;
        bool shown;
    } cases[] = {
        {"owed", {{{"id", "a1"}, {"name", "Everest Gas"}, {"balance", 1200}}}, true},
        {"settled", {{{"id", "a1"}, {"balance", 0}}}, false},
        {"second owed", {{{"id", "a1"}, {"balance", 0}}, {{"id", "a2"}, {"balance", 500}}}, false},
    };
    CustomerOrderPage *page = openCovered();
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        answer("GET", "/me/credit", {{"items", row.items}});
        // Past the cache time, so that load() reads this row's answer and not the one from the row
        // before.
        m_clock.advance(std::chrono::minutes(6));
        runTask(page->credit().load());
        AppRootStandIn::settle();
        EXPECT_EQ(page->creditCard()->isVisible(), row.shown);
    }
    // The last row left the card hidden. The owed row is loaded once more so that there is a
    // balance to read and a button to press.
    answer("GET", "/me/credit", {{"items", cases[0].items}});
    m_clock.advance(std::chrono::minutes(6));
    runTask(page->credit().load());
    AppRootStandIn::settle();
    EXPECT_EQ(page->creditCard()->balanceText()->text(), u"Rs 1,200");
    click(page->creditCard()->settleButton());
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->path, u"/MyCreditAccountPage");
    // The account's id travels as a QString in the route's extra. any_cast throws if another type
    // was put there, so the type is checked along with the value.
    EXPECT_EQ(std::any_cast<QString>(opened()->extra), u"a1");
}

TEST_F(CustomerHomeTest, PullToRefreshSendsOnlyTheListedRequests)
{
    CustomerOrderPage *page = openCovered();
    AppRootStandIn::settle();
    // Drops what opening the home sent, so that the list below holds the refresh's requests alone.
    m_server.clearRequests();
    runTask(page->refresh());
    AppRootStandIn::settle();
    QStringList paths;
    for (const RecordedRequest &request : m_server.requests())
        paths << QString::fromUtf8(request.path);
    // Sorted because the order in which the requests arrive is not fixed. The list keeps
    // duplicates, so a request sent twice fails the comparison too.
    paths.sort();
    // The saved addresses, the checklist's account and the unread count; the coverage comes
    // from the memory cache within 300 s and the credit accounts are not read again.
    EXPECT_EQ(paths, (QStringList{"/v2/addresses", "/v2/me", "/v2/notifications/unread-count"}));
}

TEST_F(CustomerHomeTest, ThePriceBoardRoundsTheDiscountAndOpensTheDealer)
{
    const struct
    {
        qint64 price;
        qint64 percent;
        // The texts in board order: refill, half cylinder, new cylinder, delivery charge and then
        // the discount. The last "Rs 50" of the row without a discount is the delivery charge from
        // homeCoverage(); the discount has no entry at 0 per cent.
        QStringList amounts;
    } cases[] = {
        {1000, 5, {"Rs 1,000", "Rs 1,000", "Rs 4,500", "Rs 50", "-Rs 50"}},
        {999, 5, {"Rs 999", "Rs 1,000", "Rs 4,500", "Rs 50", "-Rs 50"}},
        {1000, 0, {"Rs 1,000", "Rs 1,000", "Rs 4,500", "Rs 50"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.price);
        // Built without a page, from the coverage alone. At 5 per cent a price of 1000 gives 50,
        // and 999 gives 49.95, which is rounded to 50 as well.
        PriceDashbordWidget board(CoverageModel::fromMap(homeCoverage(row.price, row.percent)), {},
                                  &m_root->window);
        EXPECT_EQ(board.amountTexts(), row.amounts);
    }
    const DealerOffering half{.refillPrice = 3, .refillDiscount = 50};
    EXPECT_EQ(PriceDashbordWidget::discountOf(half), 2);  // 1.5 rounds away from zero
    PriceDashbordWidget bare(
        CoverageModel::fromMap({{"available", true}, {"dealer", {{"id", "d"}}}}), {},
        &m_root->window);
    // A dealer without an offering shows three zero prices and has no delivery entry. A missing
    // display name likewise leaves the name widget out, so callers of dealerName() have to expect
    // null.
    EXPECT_EQ(bare.amountTexts(), (QStringList{"Rs 0", "Rs 0", "Rs 0"}));
    EXPECT_EQ(bare.dealerName(), nullptr);

    CustomerOrderPage *page = openCovered();
    click(page->orderCard()->priceBoard());
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->path, u"/MerchantDetailPage");
    EXPECT_EQ(std::any_cast<DealerSummary>(opened()->extra).id, u"d1");
    // Opening the dealer also reports the visit to the server; it is polled because the page can
    // open before the request arrives.
    EXPECT_TRUE(waitUntil([this] { return requestsTo("/me/viewed-merchant") == 1; }));
}

// A plain TEST, since the colours come from a function of the theme and two flags and need no
// window or server.
TEST(OrderActionTileColorsTest, TheHighlightedTitleKeepsItsColourFromAContrastOf4Point5)
{
    VornaTheme theme = VornaTheme::fallback();
    // White surface and white accent keep the background at pure white, so the contrast can be
    // worked out from the title's grey alone.
    theme.surface = QColor(255, 255, 255);
    theme.accent = QColor(255, 255, 255);  // the tint over white stays white
    theme.textPrimary = QColor(0, 0, 0);
    // Greys whose contrast on white is just under and at 4.5.
    const auto greyWithContrast = [](double wanted) {
        // Goes from white, with a contrast of 1, towards black, so the first hit is the lightest
        // grey that reaches the wanted value.
        for (int v = 255; v >= 0; --v) {
            const QColor grey(v, v, v);
            if (contrastRatio(grey, Qt::white) >= wanted)
                return grey;
        }
        return QColor(Qt::black);
    };
    // By the usual WCAG formula this is grey 118 with about 4.54. One step lighter, 119, gives
    // about 4.48, which falls in the window the two ASSERTs demand.
    const QColor atLimit = greyWithContrast(4.5);
    const QColor under(atLimit.red() + 1, atLimit.green() + 1, atLimit.blue() + 1);
    // Makes sure the pair really lies on both sides of 4.5 and close to it. If contrastRatio()
    // changed, the test would stop here and not pass by accident.
    ASSERT_LT(contrastRatio(under, Qt::white), 4.5);
    ASSERT_GT(contrastRatio(under, Qt::white), 4.45);
    theme.primaryOnSurface = under;
    // Just under the limit the highlighted title falls back to the ordinary text colour; with the
    // darker grey two lines on it keeps its own.
    EXPECT_EQ(orderActionTileColors(theme, false, true).title, theme.textPrimary);
    theme.primaryOnSurface = atLimit;
    EXPECT_EQ(orderActionTileColors(theme, false, true).title, atLimit);
    // Without the highlight the readable grey is not used at all.
    EXPECT_EQ(orderActionTileColors(theme, false, false).title, theme.textPrimary);
    EXPECT_EQ(orderActionTileColors(theme, true, false).title, theme.accent);
}

TEST_F(CustomerHomeTest, TheOrderCardShowsTheCoveringDealersCarousel)
{
    // Receives the arguments of each carousel built. The slot's lambda holds a reference to it, so
    // it is declared before the slot, the host and the card, which are destroyed ahead of it.
    std::vector<AdCarouselArgs> built;
    AdCarouselSlot slot{.build = [&built](const AdCarouselArgs &args, QWidget *parent) {
        built.push_back(args);
        return new QWidget(parent);
    }};
    QWidget host(&m_root->window);
    // Must come before the card is constructed: the card builds its carousel in the constructor,
    // as the count right after it shows, and finds the slot through its parent.
    ProviderScope::of(&host).provide(&slot);
    // The extra map overwrites the default id, giving two coverages that differ in their dealer
    // and in nothing else.
    const auto coverageOf = [](const char *dealerId) {
        return CoverageModel::fromMap(homeCoverage(1900, 0, {{"id", dealerId}}));
    };
    HomeOrder card({.coverage = coverageOf("d1")}, &host);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].placement, u"home_banner");
    EXPECT_EQ(built[0].dealerId, u"d1");
    EXPECT_EQ(built[0].width, 600);
    EXPECT_EQ(built[0].fit, ImageFit::cover);
    EXPECT_NE(card.adCarousel(), nullptr);
    // Another state of the same dealer keeps the carousel; another dealer gets its own.
    card.setArgs({.online = false, .coverage = coverageOf("d1")});
    EXPECT_EQ(built.size(), 1u);
    card.setArgs({.coverage = coverageOf("d2")});
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].dealerId, u"d2");
}

TEST_F(CustomerHomeTest, TilesOpenTheComposerAndEasyOrderWithTheLabelUnchanged)
{
    // The characters &, #, + and % all have a meaning in a URL. An unescaped label would be cut at
    // the & or the #, or have its + or % read as something else.
    const QString label = QStringLiteral("A&B #1+%");
    serveCoverage(homeCoverage());
    setAddress("A&B #1+%", "27.7,85.3");
    CustomerOrderPage *page = openHome();
    ASSERT_TRUE(waitUntil([page] { return page->orderCard() && page->orderCard()->isVisible(); }));
    const struct
    {
        // A pointer to the getter, so that one loop can press three different tiles. The card is
        // fetched again for each row before the getter is called on it.
        OrderActionTile *(HomeOrder::*tile)() const;
        const char *path;
        const char *exchange;
    } tiles[] = {{&HomeOrder::exchangeTile, "/CustomerOrderbPage", "true"},
                 {&HomeOrder::newCylinderTile, "/CustomerOrderbPage", "false"},
                 {&HomeOrder::easyTile, "/EasyOrderPage", ""}};
    for (const auto &row : tiles) {
        SCOPED_TRACE(row.path);
        click((page->orderCard()->*row.tile)());
        ASSERT_NE(opened(), nullptr);
        EXPECT_EQ(opened()->path, QString::fromLatin1(row.path));
        EXPECT_EQ(opened()->queryValue("location"), label);
        EXPECT_EQ(opened()->queryValue("locationRaw"), u"27.7,85.3");
        // Easy order sends no such value; a missing key reads as an empty string, which is what
        // its row expects.
        EXPECT_EQ(opened()->queryValue("exchange"), QString::fromLatin1(row.exchange));
        EXPECT_EQ(std::any_cast<CoverageModel>(opened()->extra).dealer->id, u"d1");
        // Returns to the home, since the opened page covers the tile of the next row.
        m_root->navigator->pop();
        AppRootStandIn::settle();
    }
    click(page->orderCard()->shopTile());
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->path, u"/ComingSoonPage");
    EXPECT_EQ(std::any_cast<ComingSoonPage::Args>(opened()->extra).title, u"Shop");
}

TEST_F(CustomerHomeTest, TheDailyRewardFollowsThePriceBoard)
{
    // Scripted before the home opens, so that the reward section finds points to show when it
    // loads.
    m_server.on("GET", "/v2/me/loyalty",
                ScriptedResponse::json(200, R"({"dailyReward":{"points":5,"claimedToday":false}})"));
    serveCoverage(homeCoverage());
    setAddress("Home", "27.7,85.3");
    CustomerOrderPage *page = openHome();
    ASSERT_TRUE(waitUntil([page] { return page->orderCard() && page->orderCard()->isVisible(); }));
    auto *reward = page->orderCard()->findChild<DailyRewardSection *>();
    ASSERT_NE(reward, nullptr);
    // The section has no height until its answer has arrived, and positions read before that would
    // prove nothing.
    ASSERT_TRUE(waitUntil([reward] { return reward->height() > 0; }));
    // The card lays itself out again once the reward has its height: wait for that pass.
    EXPECT_TRUE(waitUntil([page, reward] {
        return reward->y() >= page->orderCard()->priceBoard()->geometry().bottom();
    }));
    // Together with the wait above this places the reward between the price board and the tiles.
    EXPECT_LE(reward->geometry().bottom(), page->orderCard()->exchangeTile()->y());
}

TEST_F(CustomerHomeTest, OfflineTheExchangeTilesPointToTheSmsCardAndEasyOrderIsOff)
{
    // Opened online first, so the coverage is loaded and the order card stays when the connection
    // goes.
    CustomerOrderPage *page = openCovered();
    m_connectivity.setOnline(false);
    nextConnectivityCheck();
    ASSERT_FALSE(page->isOnline());
    HomeOrder *order = page->orderCard();
    EXPECT_FALSE(order->easyTile()->isTapEnabled());
    EXPECT_TRUE(order->easyOfflineText()->isVisible());
    // An unchanged depth shows that the tap opened no page and gave just the message.
    const int depth = m_root->navigator->depth();
    click(order->exchangeTile());
    EXPECT_EQ(m_root->navigator->depth(), depth);
    const SnackPanel *snack = currentSnackBar(page);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->message(), u"Offline order available. Please scroll down.");
}

TEST_F(CustomerHomeTest, ABlankLabelAsksForTheAddressFirst)
{
    CustomerOrderPage *page = openCovered();
    // Spaces count as no label although the coordinates are good. The order card stays, but its
    // tiles lead to the address page in place of the composer.
    setAddress("   ", "27.7,85.3");
    AppRootStandIn::settle();
    EXPECT_FALSE(page->orderCard()->hasAddress());
    click(page->orderCard()->exchangeTile());
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->path, u"/YourAddressPage");
}

TEST_F(CustomerHomeTest, AnOfflineReorderLinkRunsOneEasyOrderOnceOnline)
{
    serveCoverage(homeCoverage());
    setAddress("Baneshwor", "27.7,85.3");
    m_connectivity.setOnline(false);
    CustomerOrderPage *page = openHome();
    ASSERT_TRUE(waitUntil([page] { return !page->isOnline(); }));
    // An offline home sends no coverage request itself, so the holder is asked directly. The fake
    // server answers regardless of the connectivity fake, and being offline is then the one thing
    // holding the order back.
    runTask(m_orders.availableatlocation(page, QStringLiteral("27.7,85.3")));
    pendingEasyOrder().setValue(true);
    AppRootStandIn::settle();
    // The request must stay pending while offline; clearing it here would lose the customer's
    // reorder.
    EXPECT_TRUE(pendingEasyOrder().value());
    EXPECT_FALSE(m_opened.contains(u"/EasyOrderPage"));

    m_connectivity.setOnline(true);
    nextConnectivityCheck();
    EXPECT_TRUE(waitUntil([this] { return m_opened.count(u"/EasyOrderPage") == 1; }));
    EXPECT_FALSE(pendingEasyOrder().value());
    // A second loss and return of the connection: the flag was cleared when the order ran, so
    // nothing opens again.
    m_connectivity.setOnline(false);
    nextConnectivityCheck();
    m_connectivity.setOnline(true);
    nextConnectivityCheck();
    EXPECT_EQ(m_opened.count(u"/EasyOrderPage"), 1);
}

}  // namespace
}  // namespace vorna::test
