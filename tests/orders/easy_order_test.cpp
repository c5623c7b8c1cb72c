// Easy order driven end to end: the holder, then the real page with its holders and
// repositories on the fake server.
#include "features/ordering/presentation/compose/order_for_someone_else_sheet.h"
#include "features/ordering/presentation/compose/saved_address_picker_bottom_sheet.h"
#include "features/ordering/presentation/cubit/easy_order_cubit.h"
#include "features/ordering/presentation/easy/easy_order_page.h"
#include "features/ordering/presentation/placed/order_success_page.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "composer_root.h"
#include "l10n_test_support.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// A delivered past order with one line of quantity 1. Dealer, kind and brand are what vary,
// because they decide which brand easy order proposes.
ordered_json easyOrder(const char *dealerId, const char *kind, const char *brandId)
{
    return orderJson(
        "o1", "delivered",
        {{"dealerId", dealerId}, {"lines", {{{"kind", kind}, {"qty", 1}, {"brandId", brandId}}}}});
}

// A quote of one line in which the line total and the grand total are the same amount. The text is
// copied into the returned array before the temporary string goes away.
QByteArray quoteJson(qint64 total)
{
    return ordered_json{
        {"dealer", {{"id", "d1"}}},
        {"lines", {{{"kind", "refill_exchange"}, {"qty", 1}, {"lineTotal", total}}}},
        {"totals", {{"grandTotal", total}}}}
        .dump()
        .c_str();
}

// The catalogue b1, b2 and b3 of which the dealer of composerCoverageJson accepts b1 and b2.
class EasyOrderTest : public ComposerPageTest
{
protected:
    // Scripts a working answer for each endpoint the page normally needs: brands, no past orders,
    // a quote of 1950 and a created order. A test then scripts again just the endpoint it is
    // about, and the later script takes over.
    EasyOrderTest()
    {
        ProviderScope::of(&m_root->window).provide(&m_easy);
        m_server.on("GET", "/v2/brands",
                    ScriptedResponse::json(200, R"([{"_id":"b1","name":"Alpha"},)"
                                                R"({"_id":"b2","name":"Beta"},)"
                                                R"({"_id":"b3","name":"Gamma"}])"));
        m_server.on("GET", "/v2/orders", ScriptedResponse::json(200, pageJson({}, 0, false)));
        m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(200, quoteJson(1950)));
        m_server.on("POST", "/v2/orders",
                    ScriptedResponse::json(201, orderJson("o9", "placed").dump().c_str()));
        // An empty page stands in for the address page, so that the set-location card has
        // somewhere to go.
        m_root->routes.add(QStringLiteral("/YourAddressPage"),
                           [](const RouteState &, QWidget *parent) { return new QWidget(parent); });
    }

    // The same three brands as the scripted brand list, for tests that call the cubit directly
    // instead of opening the page.
    std::vector<CylinderBrandModel> catalogue() const
    {
        return {CylinderBrandModel::named("b1", "Alpha"), CylinderBrandModel::named("b2", "Beta"),
                CylinderBrandModel::named("b3", "Gamma")};
    }

    // Opens the page as a caller in the app would, with the location in the query and the coverage
    // as the extra value. A failed ASSERT in this and the other helpers leaves just the helper,
    // and the test itself goes on.
    void openEasyOrder(const char *locationRaw = "27.7,85.3",
                       const ordered_json &coverage = composerCoverageJson())
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("location"), QStringLiteral("Home, Kathmandu"));
        query.addQueryItem(QStringLiteral("locationRaw"), QString::fromLatin1(locationRaw));
        m_root->open(QStringLiteral("/EasyOrderPage?") + query.toString(QUrl::FullyEncoded),
                     CoverageModel::fromMap(coverage));
        ASSERT_TRUE(easy());
    }
    // Opens the page and waits for its first quote.
    void openReady()
    {
        openEasyOrder();
        // The wait is for a quote that has been ready and not merely for the page, since Confirm
        // has nothing to send before that.
        ASSERT_TRUE(waitUntil([this] { return easy() && easy()->lastReady().has_value(); }));
        settle();
    }
    // Waits up to five seconds for launched coroutines to end before letting the widgets settle.
    // Checks that nothing was sent depend on it: without it they could pass because the request
    // had not gone out yet.
    void settle()
    {
        ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }, std::chrono::seconds(5)));
        AppRootStandIn::settle();
    }

    EasyOrderPage *easy() const { return page<EasyOrderPage>(); }
    QString snack() const
    {
        // Reads the snack bar of the page itself, and gives an empty text when there is no page or
        // no snack.
        SnackPanel *panel = easy() ? currentSnackBar(easy()) : nullptr;
        return panel ? panel->message() : QString();
    }
    int creates() const { return m_server.requestCount("POST", "/v2/orders"); }
    // Returns the body of the last request to a path, whatever its method. For "/v2/orders" the
    // POST must therefore be the latest one: a GET after it would be taken instead, and its empty
    // body does not parse.
    ordered_json lastBody(const QByteArray &path) const
    {
        QByteArray body;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == path)
                body = request.body;
        }
        return ordered_json::parse(body.toStdString());
    }
    // Orders for Hari, at the first saved address when withAddress.
    void orderForHari(bool withAddress)
    {
        easy()->someoneElseButton()->tap();
        auto *sheet = waitForSheet<OrderForSomeoneElseSheet>();
        ASSERT_TRUE(sheet);
        // An address can be picked only if one was saved beforehand and "/v2/coverage" has been
        // scripted to answer that the place is available.
        if (withAddress) {
            sheet->addressRow()->accessiblePress();
            auto *picker = waitForSheet<SavedAddressPickerBottomSheet>();
            ASSERT_TRUE(picker);
            picker->tiles()[0]->accessiblePress();
            // The picked address is set after the coverage check has passed, so this wait includes
            // that request.
            ASSERT_TRUE(waitUntil([sheet] { return sheet->pickedAddress().has_value(); }));
        }
        sheet->nameField()->setText(QStringLiteral("Hari"));
        sheet->phoneField()->setText(QStringLiteral("9841234567"));
        sheet->confirmButton()->accessiblePress();
        // The page receives the recipient when the sheet closes. With an address, it may then go
        // on to check coverage and ask for a quote, which settle() waits for.
        ASSERT_TRUE(waitUntil([this] { return easy()->recipient().has_value(); }));
        settle();
    }
    // An address whose point, text and street all differ from those of the page's own location, so
    // that each of them shows in the order which delivery was used.
    void saveFarAddress()
    {
        SavedAddressModel far;
        far.id = QStringLiteral("a9");
        far.location = QStringLiteral("Bhaktapur Durbar");
        far.locationRaw = QStringLiteral("27.67,85.42");
        far.addressStreet = QStringLiteral("Taumadhi");
        m_saved.addSavedAddress(far);
    }

    // Provided to the page and also driven directly. Tests about choosing a brand or about
    // overlapping preparations need no page at all.
    EasyOrderCubit m_easy;
};

// One history of orders and the brand that must come out of it.
struct BrandCase
{
    const char *name;
    // In the order the server lists them, which matters: the first order that qualifies decides.
    std::vector<ordered_json> orders;
    int ordersStatus;
    const char *brand;
};

class EasyOrderBrandTest : public EasyOrderTest, public testing::WithParamInterface<BrandCase>
{
};

TEST_P(EasyOrderBrandTest, TheBrandIsTheLastOneBoughtFromThisDealerThatItStillAccepts)
{
    const BrandCase &c = GetParam();
    m_server.on("GET", "/v2/orders",
                ScriptedResponse::json(c.ordersStatus, pageJson(c.orders, 0, false)));
    // Calls the cubit without a page. The false is for redeeming points, and it leaves
    // redeemLoyaltyPoints out of the body compared below.
    runTask(m_easy.prepare(catalogue(), CoverageModel::fromMap(composerCoverageJson()), false, 27.7,
                           85.3));
    const auto *ready = m_easy.state().as<EasyOrderReady>();
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->brand.id, QString::fromLatin1(c.brand));
    EXPECT_EQ(ready->quote.totals.grandTotal, 1950);
    const std::string brand = c.brand;
    // Compares the whole text, so key order and any extra key count as well. The returned cylinder
    // is of the same brand as the one ordered.
    EXPECT_EQ(lastBody("/v2/orders/quote").dump(),
              R"({"lat":27.7,"lng":85.3,"lines":[{"kind":"refill_exchange","brandId":")" + brand +
                  R"(","qty":1,"returnedBrandId":")" + brand + R"("}]})");
    // The past orders are read first, one page of 20, because the quote needs the brand they
    // decide.
    EXPECT_EQ(m_server.requests().front().rawQuery, "page=1&limit=20");
}

// The second case has two reasons to skip: d9 is another dealer, and a new cylinder from d1 is not
// a refill. Nothing is left, so the first eligible brand, b1, is used. The third skips b3 because
// the dealer does not accept it and goes on to the older order for b2. In the last the order list
// fails, which must not stop the preparation.
INSTANTIATE_TEST_SUITE_P(
    LastOrders, EasyOrderBrandTest,
    testing::Values(
        BrandCase{"AHalfRefillMakesItsBrandTheExchange",
                  {easyOrder("d1", "half_refill", "b2"), easyOrder("d1", "refill_exchange", "b1")},
                  200,
                  "b2"},
        BrandCase{"OtherDealersNeverDecide",
                  {easyOrder("d9", "refill_exchange", "b2"), easyOrder("d1", "new_cylinder", "b2")},
                  200,
                  "b1"},
        BrandCase{"ABrandNoLongerAcceptedIsSkipped",
                  {easyOrder("d1", "refill_exchange", "b3"), easyOrder("d1", "half_refill", "b2")},
                  200,
                  "b2"},
        BrandCase{"UnreadableOrdersGiveTheFirstEligible", {}, 500, "b1"}),
    [](const testing::TestParamInfo<BrandCase> &info) { return std::string(info.param.name); });

TEST_F(EasyOrderTest, NoDealerOrNoAcceptedBrandIsAPrepareErrorWithoutRequests)
{
    runTask(
        m_easy.prepare(catalogue(), CoverageModel::fromMap({{"available", false}}), false, 1, 1));
    ASSERT_TRUE(m_easy.state().is<EasyOrderPrepareError>());
    EXPECT_EQ(m_easy.state().as<EasyOrderPrepareError>()->code, u"noCoverageAtLocation");
    // The dealer is fine this time, but the catalogue holds only b3, which that dealer does not
    // accept.
    runTask(m_easy.prepare({CylinderBrandModel::named("b3", "Gamma")},
                           CoverageModel::fromMap(composerCoverageJson()), false, 1, 1));
    EXPECT_EQ(m_easy.state().as<EasyOrderPrepareError>()->code, u"brandNotAvailable");
    // Both errors are found from the arguments alone, before even the past orders are read.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(EasyOrderTest, OnlyTheLatestPreparationIsAnswered)
{
    // Tells the two preparations apart by the redeem flag in the body. The quote without it takes
    // 200 ms, so the earlier preparation is answered last.
    m_server.onRequest("POST", "/v2/orders/quote", [](const RecordedRequest &request) {
        ScriptedResponse response = ScriptedResponse::json(
            200, quoteJson(request.body.contains(R"("redeemLoyaltyPoints":true)") ? 0 : 1950));
        if (!request.body.contains(R"("redeemLoyaltyPoints":true)"))
            response.delay = std::chrono::milliseconds(200);
        return response;
    });
    const CoverageModel coverage = CoverageModel::fromMap(composerCoverageJson());
    int readies = 0;
    // Has to stay in scope for the whole test, as the counting lasts as long as the subscription
    // does.
    const Subscription counting = m_easy.listen(
        [&readies](const EasyOrderState &state) { readies += state.is<EasyOrderReady>(); });
    QCoro::Task<void> earlier = m_easy.prepare(catalogue(), coverage, false, 27.7, 85.3);
    // The earlier quote must already be at the server before the second preparation starts, or
    // there would be no late answer to ignore.
    ASSERT_TRUE(
        waitUntil([this] { return m_server.requestCount("POST", "/v2/orders/quote") == 1; }));
    runTask(m_easy.prepare(catalogue(), coverage, true, 27.7, 85.3));
    // Lets the overtaken preparation finish. One ready state and a total of 0 then show that its
    // 1950 was dropped and did not replace the newer quote.
    runTask(std::move(earlier));
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(m_easy.state().as<EasyOrderReady>()->quote.totals.grandTotal, 0);
}

TEST_F(EasyOrderTest, ConfirmPlacesACashRefillWithoutInstructionsAndOpensThePlacedPage)
{
    // The last purchase was a half refill of b2, so Beta is expected as a full exchange in the
    // quote and in the order.
    m_server.on(
        "GET", "/v2/orders",
        ScriptedResponse::json(200, pageJson({easyOrder("d1", "half_refill", "b2")}, 1, false)));
    openReady();
    EasyOrderPage *shown = easy();
    EXPECT_EQ(shown->view(), EasyOrderPage::View::quote);
    EXPECT_EQ(
        shown->quoteTexts().mid(0, 4),
        (QStringList{"Everest Gas", l10n::lineRefillExchange(shown), "Beta", npr(shown, 1950.0)}));
    EXPECT_EQ(shown->deliveryRow()->text(), u"Home, Kathmandu");

    // Two hours pass between opening and confirming, so a date taken when the page opened would be
    // two hours off.
    m_clock.advance(std::chrono::hours(2));
    // Read just before the press. The comparison is exact to the millisecond and so depends on the
    // test's clock standing still until the order is built.
    const QDateTime tapped = m_clock.now().toLocalTime();
    shown->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return page<OrderSuccessPage>() != nullptr; }));
    EXPECT_EQ(creates(), 1);
    // The requested date is three days after the tap, written in local time without an offset.
    const std::string requested =
        tapped.addDays(3).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    const ordered_json body = lastBody("/v2/orders");
    EXPECT_EQ(body["paymentMethod"], "cash");
    EXPECT_EQ(body["expectedTotal"], 1950);
    // Without a recipient the contact has a phone and no name key.
    EXPECT_EQ(body["contact"].dump(), R"({"phone":"9800000000"})");
    EXPECT_EQ(body["delivery"].dump(),
              R"({"text":"Home, Kathmandu","street":"Lazimpat","building":"B2","floor":"3",)"
              R"("details":"blue gate","requestedDate":")" +
                  requested + R"(","requestedWindow":"9-12"})");
    EXPECT_EQ(body["lines"].dump(), R"([{"kind":"refill_exchange","brandId":"b2","qty":1,)"
                                    R"("returnedBrandId":"b2"}])");
    // An option that is not used is left out of the body, not sent as false or null.
    EXPECT_FALSE(body.contains("insuranceDocumentId"));
    EXPECT_FALSE(body.contains("redeemLoyaltyPoints"));
    // The placed page took the easy order's place on the stack.
    EXPECT_EQ(m_root->navigator->locations().last(), u"/OrderSuccessPage");
    EXPECT_FALSE(m_root->navigator->locations().join(u' ').contains(u"/EasyOrderPage"));
}

// The platform places the order and the answer is cut: the page reads it back, and while the
// list fails too it says so and sends nothing; Confirm again finds the order, places none.
// Qt sends a GET again once when a kept-alive connection drops, so the list is switched back
// by hand rather than after one failure.
TEST_F(EasyOrderTest, ACutAnswerIsReadBackAndConfirmAgainPlacesNoSecondOrder)
{
    // The handlers below hold references to these locals. The orders kept here play the platform's
    // memory: what a POST records, a later GET lists.
    std::vector<ordered_json> placed;
    bool listFails = true;
    const std::string now = m_clock.now().toUTC().toString(Qt::ISODateWithMs).toStdString();
    m_server.onRequest("POST", "/v2/orders", [&](const RecordedRequest &request) {
        const ordered_json body = ordered_json::parse(request.body.toStdString());
        // Builds the stored order from the request itself, with the same lines and total and the
        // current time, so that the page can recognise it as its own when it reads the list.
        placed.push_back(orderJson("o9", "placed",
                                   {{"dealerId", "d1"},
                                    {"lines", body["lines"]},
                                    {"totals", {{"grandTotal", body["expectedTotal"]}}},
                                    {"payment", {{"method", "cash"}}},
                                    {"placedAt", now}}));
        // Dropped after the order was recorded: it exists, but the page cannot know that from this
        // answer.
        return ScriptedResponse::dropped();
    });
    m_server.onRequest("GET", "/v2/orders", [&](const RecordedRequest &) {
        // The list fails only once an order exists, so the read made while the page prepares still
        // succeeds.
        if (!placed.empty() && listFails)
            return ScriptedResponse::dropped();
        return ScriptedResponse::json(200, pageJson(placed, qint64(placed.size()), false));
    });
    openReady();
    const QString unverified = l10n::writeUnverified(easy());
    easy()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([&] { return snack() == unverified; }));
    settle();
    EXPECT_EQ(creates(), 1);
    // The button has to be usable again, since pressing Confirm once more is how the customer
    // finds out what happened.
    EXPECT_FALSE(easy()->confirmButton()->args().busy);
    EXPECT_EQ(easy()->confirmButton()->args().label, l10n::confirm(easy()));

    listFails = false;
    easy()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return page<OrderSuccessPage>() != nullptr; }));
    // Still one POST: the second Confirm looked in the list before sending, and found the order
    // there.
    EXPECT_EQ(creates(), 1);
    EXPECT_EQ(placed.size(), 1u);
}

TEST_F(EasyOrderTest, AChangedPriceShowsTheSnackAndQuotesAgainWithoutResubmitting)
{
    openReady();
    // The refusal brings a fresh quote in its details, with no lines and a total of 2010. The page
    // asks for a full quote anyway, as the second quote request below shows.
    const ordered_json fresh = {{"lines", ordered_json::array()},
                                {"totals", {{"grandTotal", 2010}}}};
    m_server.on("POST", "/v2/orders",
                ScriptedResponse::json(
                    409, ordered_json{{"error", {{"code", "priceChanged"}, {"details", fresh}}}}
                             .dump()
                             .c_str()));
    // Scripted before the press, because the page asks for the new quote without further input.
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(200, quoteJson(2010)));
    easy()->confirmButton()->accessiblePress();
    // The first of the two quotes is the one from opening the page.
    ASSERT_TRUE(
        waitUntil([this] { return m_server.requestCount("POST", "/v2/orders/quote") == 2; }));
    EXPECT_EQ(snack(), l10n::priceHasChangedPleaseReview(easy()));
    settle();
    // The customer has not agreed to 2010 yet, so the order must not be sent again on its own.
    EXPECT_EQ(creates(), 1);
    EXPECT_TRUE(easy()->quoteTexts().contains(npr(easy(), 2010.0)));
    EXPECT_FALSE(easy()->isBusy());

    // The customer confirms again, with the fresh total.
    m_server.on("POST", "/v2/orders", ScriptedResponse::json(400, R"({"error":{"code":"x"}})"));
    easy()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return creates() == 2; }));
    // Confirming again sends the total now on display, and not the 1950 from before.
    EXPECT_EQ(lastBody("/v2/orders")["expectedTotal"], 2010);
    settle();
    EXPECT_FALSE(snack().isEmpty());
    // After a refusal for some other reason the quote is kept.
    EXPECT_TRUE(easy()->lastReady().has_value());
}

TEST_F(EasyOrderTest, ConfirmDoesNothingWhileUpdatingAndNeverSendsAStaleTotal)
{
    // The balance equals the requirement, 40 of 40, which is just enough to enable the switch.
    m_server.on("GET", "/v2/me/loyalty",
                ScriptedResponse::json(200, R"({"balance":40,"pointsRequiredForRedemption":40})"));
    openReady();
    EasyOrderPage *shown = easy();
    ASSERT_TRUE(waitUntil([shown] { return !shown->redeemCard()->isHidden(); }));
    EXPECT_FALSE(shown->redeemSwitch()->disabled());
    // The redeeming quote is under way, and fails: the total shown is for no redemption.
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(500, "{}"));
    // Holding the answer keeps the page in its updating state for as long as the checks need it.
    m_server.hold("POST", "/v2/orders/quote");
    shown->redeemSwitch()->accessiblePress();
    ASSERT_TRUE(waitUntil([shown] { return shown->showsUpdatingPrice(); }));
    // The old total stays visible while the new one is on its way, which is why Confirm has to be
    // blocked and not merely hidden.
    EXPECT_TRUE(shown->quoteTexts().contains(npr(shown, 1950.0)));
    shown->confirmButton()->accessiblePress();
    AppRootStandIn::settle();
    EXPECT_EQ(creates(), 0);

    // Confirm does not send that total, and asks for a fresh quote instead.
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return m_easy.state().is<EasyOrderPrepareError>(); }));
    settle();
    // The switch stays on although its quote failed. The total on display and the chosen
    // redemption no longer match, so Confirm may not send that total.
    EXPECT_TRUE(shown->redeemLoyaltyPoints());
    EXPECT_FALSE(shown->showsUpdatingPrice());
    // Counted just before the press, so that the wait looks for one more quote whatever came
    // earlier.
    const int quotes = m_server.requestCount("POST", "/v2/orders/quote");
    shown->confirmButton()->accessiblePress();
    ASSERT_TRUE(
        waitUntil([&] { return m_server.requestCount("POST", "/v2/orders/quote") == quotes + 1; }));
    settle();
    EXPECT_EQ(creates(), 0);
    // The fresh quote asks for redemption again, following the switch and not the last quote that
    // succeeded.
    EXPECT_TRUE(lastBody("/v2/orders/quote")["redeemLoyaltyPoints"].get<bool>());
}

TEST_F(EasyOrderTest, TheSwitchNeedsABalanceThatMeetsTheRequirement)
{
    // One point short of the requirement: 39 of 40.
    m_server.on("GET", "/v2/me/loyalty",
                ScriptedResponse::json(200, R"({"balance":39,"pointsRequiredForRedemption":40})"));
    openReady();
    EasyOrderPage *shown = easy();
    ASSERT_TRUE(waitUntil([shown] { return !shown->redeemCard()->isHidden(); }));
    // The card stays visible with the switch disabled, and the hint names both numbers so the
    // customer sees what is lacking.
    EXPECT_TRUE(shown->redeemSwitch()->disabled());
    EXPECT_TRUE(shown->quoteTexts().contains(l10n::redeemPointsToggleHint(shown, 39, 40)));
}

TEST_F(EasyOrderTest, OfflineConfirmShowsAsUsualAndSendsNothing)
{
    // The fake server still answers while the app counts as offline, so the page gets its quote
    // and Confirm has something it could send.
    m_connectivity.setOnline(false);
    openReady();
    // The press must come after the page has noticed that it is offline, or it would test the
    // ordinary case.
    ASSERT_TRUE(
        waitUntil([this] { return !easy()->findChild<ConnectivityWrapper *>()->isOnline(); }));
    EXPECT_FALSE(easy()->confirmButton()->isHidden());
    easy()->confirmButton()->accessiblePress();
    settle();
    EXPECT_EQ(creates(), 0);
}

TEST_F(EasyOrderTest, WithoutAPointTheSetLocationCardAndNoDealerAnErrorCardWithRetry)
{
    // "nowhere" holds no coordinates. The page then asks for a location and requests no quote.
    openEasyOrder("nowhere");
    settle();
    EXPECT_EQ(easy()->view(), EasyOrderPage::View::setLocation);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/quote"), 0);
    easy()->setLocationCard()->actionButton()->accessiblePress();
    ASSERT_TRUE(
        waitUntil([this] { return m_root->navigator->locations().last() == u"/YourAddressPage"; }));

    // The point is good here but the coverage has no dealer. The page opens a second time, and
    // easy() is read again below because the current page is now a different one.
    openEasyOrder("27.7,85.3", {{"available", false}});
    ASSERT_TRUE(waitUntil([this] { return m_easy.state().is<EasyOrderPrepareError>(); }));
    settle();
    EasyOrderPage *shown = easy();
    // The failure is shown on the skeleton view, in place of a quote that never came.
    EXPECT_EQ(shown->view(), EasyOrderPage::View::skeleton);
    ASSERT_TRUE(shown->skeletonView()->errorCard());
    EXPECT_EQ(shown->skeletonView()->error(), l10n::noCoverageAtThisLocation(shown));
}

TEST_F(EasyOrderTest, ALanguageChangeRelabelsTheOpenPage)
{
    openReady();
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EasyOrderPage *shown = easy();
    EXPECT_EQ(shown->findChild<VornaAppBar *>()->title(), catalogueText("ne", "easyOrderTitle"));
    EXPECT_EQ(shown->confirmButton()->args().label, catalogueText("ne", "confirm"));
    // The line's name was drawn from a quote already received, so it has to be worked out again in
    // the new language without another request.
    EXPECT_TRUE(shown->quoteTexts().contains(catalogueText("ne", "lineRefillExchange")));
    EXPECT_EQ(shown->someoneElseButton()->label(), catalogueText("ne", "orderForSomeoneElse"));
}

TEST_F(EasyOrderTest, SomeoneElseWithoutAnAddressChangesOnlyTheContact)
{
    openReady();
    // The count is taken after the page is ready, so that a request caused by the recipient would
    // show.
    const int quotes = m_server.requestCount("POST", "/v2/orders/quote");
    orderForHari(false);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/orders/quote"), quotes);
    // The recipient's name goes in front of the unchanged location.
    EXPECT_EQ(easy()->deliveryRow()->text(), u"Hari • Home, Kathmandu");
    easy()->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return creates() == 1; }));
    const ordered_json body = lastBody("/v2/orders");
    EXPECT_EQ(body["contact"].dump(), R"({"name":"Hari","phone":"9841234567"})");
    // The order keeps the page's own point and address; the name and phone are all that became
    // Hari's.
    EXPECT_EQ(body["lat"], 27.7);
    EXPECT_EQ(body["delivery"]["text"], "Home, Kathmandu");
}

// What the server answers at the recipient's address, and whether the delivery must move there.
struct RecipientCase
{
    const char *name;
    // The coverage at the recipient's address, or the status of its failure.
    ScriptedResponse coverage;
    // Applies to quotes asked after the page has opened; the first quote succeeds in each case.
    int quoteStatus;
    bool moves;
    // The snack of a delivery that stays.
    QString (*why)(const QWidget *) = nullptr;
};

class EasyOrderRecipientTest : public EasyOrderTest,
                               public testing::WithParamInterface<RecipientCase>
{
};

// The delivery moves to the recipient's address only with a dealer there and a fresh quote
// for it; otherwise the old delivery and its quote stay confirmable, and a snack says why.
TEST_P(EasyOrderRecipientTest, TheDeliveryMovesOnlyWithCoverageAndAFreshQuote)
{
    const RecipientCase &c = GetParam();
    saveFarAddress();
    m_server.on("GET", "/v2/coverage", c.coverage);
    openReady();
    // Scripted after openReady(), so the page first shows 1950. A total of 2100 can then come only
    // from a quote for the new address.
    m_server.on("POST", "/v2/orders/quote", ScriptedResponse::json(c.quoteStatus, quoteJson(2100)));
    orderForHari(true);
    ASSERT_TRUE(waitUntil([this] { return !easy()->isBusy(); }));
    settle();
    EasyOrderPage *shown = easy();
    if (c.moves) {
        EXPECT_TRUE(snack().isEmpty());
        EXPECT_EQ(shown->deliveryRow()->text(), u"Hari • Bhaktapur Durbar");
        EXPECT_TRUE(shown->quoteTexts().contains(npr(shown, 2100.0)));
        EXPECT_EQ(shown->coverage().dealer->id, u"d2");
    } else {
        // A case without a text of its own accepts whatever snack appears, as long as there is
        // one.
        if (c.why)
            EXPECT_EQ(snack(), c.why(shown));
        else
            EXPECT_FALSE(snack().isEmpty());
        EXPECT_EQ(shown->deliveryRow()->text(), u"Hari • Home, Kathmandu");
        EXPECT_TRUE(shown->quoteTexts().contains(npr(shown, 1950.0)));
        EXPECT_EQ(shown->coverage().dealer->id, u"d1");
    }
    // Confirming works in both branches, which shows that a failed move leaves the old quote
    // usable.
    shown->confirmButton()->accessiblePress();
    ASSERT_TRUE(waitUntil([this] { return creates() == 1; }));
    const ordered_json body = lastBody("/v2/orders");
    // Point, total, address text and street have to change together. A mixture, such as the new
    // address with the old total, would be an order that was never quoted.
    EXPECT_EQ(body["lat"], c.moves ? 27.67 : 27.7);
    EXPECT_EQ(body["expectedTotal"], c.moves ? 2100 : 1950);
    EXPECT_EQ(body["delivery"]["text"], c.moves ? "Bhaktapur Durbar" : "Home, Kathmandu");
    EXPECT_EQ(body["delivery"]["street"], c.moves ? "Taumadhi" : "Lazimpat");
    // The contact is Hari's even when the delivery stays at home.
    EXPECT_EQ(body["contact"].dump(), R"({"name":"Hari","phone":"9841234567"})");
}

// The same coverage under another dealer id, so a move can be recognised by d2 while the accepted
// brands stay the same.
ordered_json farCoverage()
{
    ordered_json coverage = composerCoverageJson();
    coverage["dealer"]["id"] = "d2";
    return coverage;
}

// In the second case the place is available but has no dealer. That passes the check in the
// recipient's sheet, which looks at availability, and is turned down afterwards by the page. In
// the third the dealer is there and the quote fails with 500, so the delivery stays as well.
INSTANTIATE_TEST_SUITE_P(
    Coverage, EasyOrderRecipientTest,
    testing::Values(
        RecipientCase{"ADealerAndAQuote", ScriptedResponse::json(200, farCoverage().dump().c_str()),
                      200, true},
        RecipientCase{"NoDealerThere", ScriptedResponse::json(200, R"({"available":true})"), 200,
                      false, l10n::noCoverageAtThisLocation},
        RecipientCase{"NoQuoteThere", ScriptedResponse::json(200, farCoverage().dump().c_str()),
                      500, false}),
    [](const testing::TestParamInfo<RecipientCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::test
