// The loyalty page through its routes, holder and repository on the fake server: the points
// card, the referral card and its refusals, the leaderboard of the default address's dealer,
// the error state's Retry and the focus on the referral card.
#include "features/loyalty/presentation/cubit/loyalty_cubit.h"
#include "features/loyalty/presentation/loyalty_page.h"
#include "features/loyalty/presentation/widgets/leaderboard_card.h"
#include "features/loyalty/presentation/widgets/points_card.h"
#include "features/loyalty/presentation/widgets/referral_card.h"
#include "features/loyalty/presentation/widgets/walk_in_code_sheet.h"

#include "core/bloc/owner.h"
#include "core/deep_link/deep_link.h"
#include "core/deep_link/open_deep_link.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/core_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "core/network/api_service_v2.h"

#include "fake_platform_channel.h"
#include "loyalty_root.h"
#include "open_sheet.h"

#include <vorna/channel_names.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace vorna::test {
namespace {

// A balance of 150 out of 500 is what the 0.3 bar and the 350 missing points below are worked out
// from. referralApplied is absent, so the referral card still offers its code field.
constexpr const char *kSummary = R"({"balance":150,"pointsRequiredForRedemption":500,
    "redemptionDealerCreditNPR":100,"referralCode":"ME42","items":[
    {"kind":"earn","points":20,"occurredAt":"2026-03-01T10:00:00Z"}]})";

// Passed to open() as its settled check. A page that ends in the error state never satisfies it,
// so such a test needs a check of its own.
bool loaded(LoyaltyPage *page)
{
    return std::holds_alternative<LoyaltyLoaded>(page->cubit().state());
}

class LoyaltyPageFlowTest : public LoyaltyPageTest
{
protected:
    // extra is handed to the route as a button or link would do it; a QString in it is the
    // friend's code that prefills the field.
    LoyaltyPage *openLoyalty(std::any extra = {})
    {
        return open<LoyaltyPage>(kLoyaltyRoute.path(), std::move(extra), &loaded);
    }

    // Replaces the field's text and clicks the real button, so trimming and checks in the page are
    // exercised too. An answer that changes the page may still need a wait in the caller.
    void typeAndApply(LoyaltyPage *page, const QString &code)
    {
        CusTextForm *field = page->referralCard()->codeField();
        field->setText(code);
        QTest::mouseClick(page->referralCard()->applyButton(), Qt::LeftButton);
        AppRootStandIn::settle();
    }
};

TEST_F(LoyaltyPageFlowTest, ThePointsCardCountsTowardTheNextRedemption)
{
    // The bar is balance / required, capped at 1: 150 / 500 is 0.3 and 600 / 500 is 1.2, shown as
    // 1. A requirement of 0 counts as reached, so 0 / 0 must give 1 as well. The hint counts what
    // is left, 500 - 150 = 350.
    const struct
    {
        const char *summary;
        qreal bar;
        const char *hint;
    } cases[] = {
        {kSummary, 0.3, "350 more points for a Rs 100 discount"},
        {R"({"balance":600,"pointsRequiredForRedemption":500})", 1,
         "You can redeem your points now"},
        {R"({"balance":0,"pointsRequiredForRedemption":0})", 1, "You can redeem your points now"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.summary);
        // The answer has to be in place before the page opens, since opening it sends the request.
        serveSummary(c.summary);
        LoyaltyPage *page = openLoyalty();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->pointsCard(), nullptr);
        const auto summary = std::get<LoyaltyLoaded>(page->cubit().state()).summary;
        EXPECT_DOUBLE_EQ(PointsCard::progress(summary), c.bar);
        EXPECT_EQ(page->pointsCard()->hint()->text(), QString::fromUtf8(c.hint));
        m_root->navigator->pop();
        // Without this the next case could be shown the summary cached for the previous one.
        ApiServiceV2::clearMemoryCache();
        AppRootStandIn::settle();
    }
}

TEST_F(LoyaltyPageFlowTest, ACodeOfSpacesSendsNothingAndARefusalShowsItsTextUnderTheField)
{
    serveSummary(kSummary);
    m_server.on("POST", "/v2/me/referral/apply",
                ScriptedResponse::json(400, R"({"error":{"code":"referralCodeSelf"}})"));
    LoyaltyPage *page = openLoyalty();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->referralCard(), nullptr);
    // Three spaces are nothing once trimmed, so the press must end before any request.
    typeAndApply(page, QStringLiteral("   "));
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/referral/apply"), 0);

    typeAndApply(page, QStringLiteral(" me42 "));
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->referralCard()->errorText()->isVisible(); }));
    // The page trims " me42 " before handing it on, as the repository would send the spaces. The
    // letters keep the case they were typed in.
    EXPECT_EQ(m_server.requests().back().body, R"({"code":"me42"})");
    EXPECT_EQ(page->referralCard()->errorText()->text(), u"You can't use your own referral code.");
    EXPECT_TRUE(page->referralCard()->codeField()->markedInvalid());
    // The button must leave its busy state after a refusal, or the customer could not try another
    // code.
    EXPECT_FALSE(page->referralCard()->applyButton()->args().busy);
}

TEST_F(LoyaltyPageFlowTest, AnAppliedCodeReloadsThePageThatThenSaysSo)
{
    serveSummary(kSummary);
    m_server.on("POST", "/v2/me/referral/apply", ScriptedResponse::json(200, "{}"));
    LoyaltyPage *page = openLoyalty(QStringLiteral("FRIEND1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->referralCard()->codeField()->text(), u"FRIEND1");
    // The new answer is set before the click, because the reload follows the accepted code by
    // itself.
    serveSummary(R"({"balance":150,"referralCode":"ME42","referralApplied":true})");
    QTest::mouseClick(page->referralCard()->applyButton(), Qt::LeftButton);
    // The reload may pass through a state without a referral card, so each pointer is checked
    // before it is used. The code field being gone is the sign that the card now shows the code as
    // applied.
    ASSERT_TRUE(QTest::qWaitFor([page] {
        return loaded(page) && page->referralCard() && !page->referralCard()->codeField();
    }));
    // One request came from opening and one from the reload. The memory cache is not cleared here,
    // so the reload after the write must reach the server by itself.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/loyalty"), 2);
}

TEST_F(LoyaltyPageFlowTest, TheOwnCodeIsCopiedAndSharedWithItsLink)
{
    serveSummary(kSummary);
    LoyaltyPage *page = openLoyalty(QStringLiteral("ME42"));
    ASSERT_NE(page, nullptr);
    // The customer's own code from a link leaves the field empty, and still scrolls to it.
    EXPECT_EQ(page->referralCard()->codeField()->text(), u"");
    EXPECT_TRUE(page->focusScrollDone());
    QTest::mouseClick(page->referralCard()->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ME42");
    std::string shared;
    // The fake channel has to stand before the share button is clicked. It is declared after
    // shared, so it goes first and its handler never outlives the string it writes to.
    FakePlatformChannel sharing{QString::fromLatin1(channels::kSharing)};
    sharing.on(QStringLiteral("share"), [&shared](const nlohmann::ordered_json &arguments) {
        shared = arguments.value("text", std::string());
        return nlohmann::ordered_json{{"status", "success"}, {"raw", "copiedToClipboard"}};
    });
    QTest::mouseClick(page->referralCard()->shareButton(), Qt::LeftButton);
    // The share call arrives after the click has returned, so the test waits until the handler has
    // stored the text.
    ASSERT_TRUE(QTest::qWaitFor([&shared] { return !shared.empty(); }));
    const QString message = QString::fromStdString(shared);
    EXPECT_TRUE(message.startsWith(u"Use my Vorna referral code ME42 when you sign up")) << shared;
    // Only the end of the link is checked, which leaves the host open.
    EXPECT_TRUE(message.endsWith(u"/r/ME42")) << shared;

    // With an empty referral code there is nothing to copy or share. The cache is cleared so that
    // the reopened page reads this answer.
    serveSummary(R"({"referralCode":""})");
    ApiServiceV2::clearMemoryCache();
    m_root->navigator->pop();
    page = openLoyalty();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->referralCard()->copyButton()->isEnabled());
    EXPECT_TRUE(page->referralCard()->shareButton()->args().disabled);
    // No code was passed this time, so the page must not scroll to the referral card.
    EXPECT_FALSE(page->focusScrollDone());
}

TEST_F(LoyaltyPageFlowTest, TheLeaderboardIsTheDefaultAddressDealersWhenThereIsOne)
{
    serveSummary(kSummary);
    // The second entry has its rank as text and no phone number, and must still get a row.
    m_server.on(
        "GET", "/v2/loyalty/leaderboard",
        ScriptedResponse::json(
            200,
            R"({"leaderboard":[{"rank":1,"phoneNumberMasked":"98****01","totalCylinders":9},{"rank":"2"}]})"));
    LoyaltyPage *page = openLoyalty();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->leaderboardCard(), nullptr);
    EXPECT_EQ(page->leaderboardCard()->rowCount(), 2);
    // The dealer id d1 comes from the fixture's coverage answer for the default address, so this
    // checks the path from address to coverage to leaderboard.
    EXPECT_EQ(m_server.requests().back().rawQuery, "dealerId=d1");
    m_root->navigator->pop();

    // Each case breaks that path at one point. The first two keep a coverage answer with a dealer,
    // so only the address can be the reason that no leaderboard is asked for.
    const struct
    {
        const char *why;
        std::optional<SavedAddressModel> address;
        QByteArray coverage;
    } none[] = {
        {"no saved address", std::nullopt, R"({"dealer":{"id":"d1"}})"},
        {"no coordinates", addressAt(QStringLiteral("x")), R"({"dealer":{"id":"d1"}})"},
        {"no dealer there", addressAt(QStringLiteral("27.7,85.3")), R"({"available":false})"},
        {"a dealer id of spaces", addressAt(QStringLiteral("27.7,85.3")),
         R"({"dealer":{"id":"  "}})"},
    };
    for (const auto &c : none) {
        SCOPED_TRACE(c.why);
        // The requests of earlier openings are dropped, so the count of 0 below speaks for this
        // case alone.
        m_server.clearRequests();
        ApiServiceV2::clearMemoryCache();
        // The address book announces no changes, so the address is set before the page opens.
        m_book.address = c.address;
        m_server.on("GET", "/v2/coverage", ScriptedResponse::json(200, c.coverage));
        page = openLoyalty();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->leaderboardCard(), nullptr);
        EXPECT_EQ(m_server.requestCount("GET", "/v2/loyalty/leaderboard"), 0);
        m_root->navigator->pop();
    }
}

TEST_F(LoyaltyPageFlowTest, AFailedSummaryOffersRetryThatReloads)
{
    serveSummary(R"({"error":{"code":"x"}})", 500);
    // open() is called directly because openLoyalty() waits for the loaded state, which a 500
    // never brings.
    LoyaltyPage *page = open<LoyaltyPage>(kLoyaltyRoute.path(), {}, [](LoyaltyPage *shown) {
        return std::holds_alternative<LoyaltyError>(shown->cubit().state());
    });
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->errorView(), nullptr);
    EXPECT_EQ(page->errorView()->error(), u"Something went wrong. Please try again.");
    // The good answer replaces the failing one before Retry is pressed, since the press sends the
    // request at once.
    serveSummary(kSummary);
    ASSERT_NE(page->errorView()->errorCard(), nullptr);
    const QList<CusButton *> buttons = page->errorView()->findChildren<CusButton *>();
    // A single button in the error view makes front() certain to be the one meant.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->args().label, u"Retry");
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([page] { return loaded(page); }));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/loyalty"), 2);
}

TEST_F(LoyaltyPageFlowTest, OnlyACustomerSeesTheReferralCardAndEveryoneTheirWalkInCode)
{
    serveSummary(kSummary);
    // The sheet asks for its token when it opens, so the answer must be ready before the click on
    // the walk-in button.
    m_server.on("GET", "/v2/me/walk-in-code", ScriptedResponse::json(200, R"({"token":"a.b.c"})"));
    m_role.values.type = UserType::business;
    // This route normally scrolls to the referral card. A business user has none, and the page
    // still has to load.
    auto *page = open<LoyaltyPage>(kReferAndEarnRoute.path(), {}, &loaded);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->referralCard(), nullptr);
    EXPECT_EQ(page->viewAllButton() != nullptr, true);
    QTest::mouseClick(page->walkInButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_NE(test::openSheet<WalkInCodeSheet>(), nullptr);
}

TEST_F(LoyaltyPageFlowTest, TheKeyboardReachesEveryControlByItsName)
{
    serveSummary(kSummary);
    LoyaltyPage *page = openLoyalty();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->walkInButton()->accessibleName(), u"My code");
    // Qt reports a focus widget only in the active window. Without activation the loop below would
    // end at once with nothing reached.
    m_root->window.activateWindow();
    QApplication::setActiveWindow(&m_root->window);
    page->walkInButton()->setFocus(Qt::TabFocusReason);
    ReferralCard *card = page->referralCard();
    // The order matters: it is the Tab order the page must keep, starting after the walk-in
    // button.
    const QList<QWidget *> wanted = {card->copyButton(), card->shareButton(), card->codeField(),
                                     card->applyButton(), page->viewAllButton()};
    QList<QWidget *> reached;
    // Twelve presses leave room for other focus stops between the five controls, and the limit
    // ends the loop if one of them is never reached.
    for (int press = 0; press < 12 && QApplication::focusWidget(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (QWidget *control : wanted) {
            QWidget *focused = QApplication::focusWidget();
            // Focus may sit on a child of a control, such as the editor inside the code field, so
            // an ancestor counts as reached. A control met again when Tab wraps around is not
            // added twice.
            if (focused && (focused == control || control->isAncestorOf(focused)) &&
                !reached.contains(control))
                reached.append(control);
        }
    }
    EXPECT_EQ(reached, wanted);
    EXPECT_EQ(card->codeField()->accessibleName(), u"Have a friend's code?");
}

TEST_F(LoyaltyPageFlowTest, AReferralLinkOpensThePageWithTheFriendsCode)
{
    serveSummary(kSummary);
    m_root->open(QStringLiteral("/ProbePage"));
    const std::optional<DeepLink> link = DeepLink::parse(QStringLiteral("/r/friend7"), {});
    ASSERT_TRUE(link && link->is<ReferralLink>());
    // The link opens its page asynchronously, so the wait below first looks for the page and only
    // then for its state.
    launch(openDeepLink(m_root->probe(), *link));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        auto *page = this->page<LoyaltyPage>();
        return page && loaded(page);
    }));
    AppRootStandIn::settle();
    auto *page = this->page<LoyaltyPage>();
    // The code from a link is put in capitals, friend7 to FRIEND7, unlike a typed code.
    EXPECT_EQ(page->referralCard()->codeField()->text(), u"FRIEND7");
    EXPECT_TRUE(page->focusScrollDone());
}

TEST_F(LoyaltyPageFlowTest, ReferAndEarnScrollsTheReferralCardIntoView)
{
    // Eight entries in a window 500 high make the page longer than its viewport; otherwise there
    // would be nothing to scroll.
    serveSummary(R"({"balance":1,"items":[{"kind":"earn"},{"kind":"earn"},{"kind":"earn"},
        {"kind":"earn"},{"kind":"earn"},{"kind":"earn"},{"kind":"earn"},{"kind":"earn"}]})");
    m_root->window.resize(420, 500);
    auto *page = open<LoyaltyPage>(kReferAndEarnRoute.path(), {}, &loaded);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->referralCard(), nullptr);
    // A value above 0 shows that the page has scrolled by itself, as the test never touches the
    // bar.
    ASSERT_TRUE(
        QTest::qWaitFor([page] { return page->scrollArea()->verticalScrollBar()->value() > 0; }));
    const int top = page->referralCard()->mapTo(page->scrollArea()->viewport(), QPoint()).y();
    // The card's top should rest a tenth of the viewport's height below its upper edge: 40 pixels
    // in a viewport of 400, give or take 2.
    EXPECT_NEAR(top, page->scrollArea()->viewport()->height() * 0.1, 2);
}

}  // namespace
}  // namespace vorna::test
