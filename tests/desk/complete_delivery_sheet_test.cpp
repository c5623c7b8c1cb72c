// The complete-delivery sheet against the fake server: steps, the code as typed, and a
// transition retried after the single-use code was accepted, and refusals of its own lost work.
#include "features/desk/presentation/widgets/complete_delivery_sheet.h"

#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "l10n/l10n.h"

#include "desk_root.h"

#include <QLineEdit>

namespace vorna::test {
namespace {

// Walks the complete-delivery sheet through its steps by clicking its real buttons, with the
// server's answers scripted per test. The fixture first brings up a page to host the sheet. Each
// test then opens the sheet, keeps the returned task while it clicks, and finally runs that task
// to learn what the opener is told: true once the delivery is done, false when the sheet is closed
// before that. Answers arrive asynchronously, so the tests wait for a visible change before
// checking.
class CompleteDeliverySheetTest : public DeskPageTest
{
protected:
    CompleteDeliverySheetTest()
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
    }
    QWidget *host() const { return m_root->navigator->currentPage(); }
    // The order is arrived and already paid in all tests; just the payment method varies. Settling
    // after show lets the sheet appear before the caller looks for it. The task is still pending
    // when returned, and late is called for a transition that lands after closing.
    QCoro::Task<std::optional<bool>> open(const char *method, std::function<void()> late = {})
    {
        const OrderV2Model order = OrderV2Model::fromMap(
            orderJson("o1", "arrived", {{"payment", {{"method", method}, {"state", "paid"}}}}));
        auto task = CompleteDeliverySheet::show(host(), order, std::move(late));
        AppRootStandIn::settle();
        return task;
    }
    // Looked up again on each call, since a pointer kept from an earlier sheet would be stale
    // after close and reopen.
    CompleteDeliverySheet *shown() const { return sheet<CompleteDeliverySheet>(); }
    // setText replaces the whole text and, unlike a key press, doesn't emit textEdited.
    void typeCode(const QString &code)
    {
        QLineEdit *field = shown()->codeField()->findChild<QLineEdit *>();
        field->setText(code);
    }
    int posts(const QByteArray &path) const { return m_server.requestCount("POST", path); }
};

TEST_F(CompleteDeliverySheetTest, ACashOrderStartsAtCashEvenWhenPaidAndCreditAtProof)
{
    // The payment state is paid, yet the sheet still begins at the cash step: the method decides,
    // not the state.
    auto cash = open("cash");
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::cash);
    QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(cash)), false);
    // Lets the first sheet's closing finish before the next one opens on the same page.
    AppRootStandIn::settle();

    auto credit = open("credit");
    EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::proof);
    QTest::mouseClick(shown()->codeInsteadButton(), Qt::LeftButton);
    EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::code);
    const QLineEdit *field = shown()->codeField()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->accessibleName(), l10n::deliveryCodeEntryHint(shown()));
    // Guards the comparison above, which would also hold if the hint and the name were both empty.
    EXPECT_FALSE(field->accessibleName().isEmpty());
    QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(credit)), false);
}

TEST_F(CompleteDeliverySheetTest, OnlySixCharactersAreSentAndTheyAreSentAsTyped)
{
    m_server.on("POST", "/v2/orders/o1/verify-qr",
                ScriptedResponse::json(400, R"({"error": {"code": "qrTokenInvalid"}})"));
    auto task = open("credit");
    QTest::mouseClick(shown()->codeInsteadButton(), Qt::LeftButton);
    // Each of these has five characters besides the blanks. The last two are six long with the
    // space, and still nothing may be sent.
    for (const char *code : {"ab12C", " ab12C", "ab12C "}) {
        typeCode(QString::fromUtf8(code));
        QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
        AppRootStandIn::settle();
    }
    EXPECT_EQ(posts("/v2/orders/o1/verify-qr"), 0);
    typeCode(QStringLiteral("ab12Cd"));
    QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !shown()->errorText().isEmpty(); }));
    // Upper and lower case go out as typed: ab12Cd is not folded to one case.
    EXPECT_EQ(m_server.requests().last().body, R"({"code":"ab12Cd"})");
    EXPECT_EQ(shown()->errorText(), u"This QR code isn't valid.");
    EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::code);
    // Typing clears the error; the code stays as typed.
    QTest::keyClick(shown()->codeField()->findChild<QLineEdit *>(), Qt::Key_Backspace);
    EXPECT_TRUE(shown()->errorText().isEmpty());
    QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(task)), false);
}

TEST_F(CompleteDeliverySheetTest, AfterTheCodeIsAcceptedARetrySendsOnlyTheTransition)
{
    m_server.on("POST", "/v2/orders/o1/verify-qr", ScriptedResponse::json(200, "{}"));
    // The first transition fails and the second succeeds, while verify-qr would accept any number
    // of calls; the counts at the end are what prove it was called once.
    m_server.onSequence("POST", "/v2/orders/o1/transition",
                        {ScriptedResponse::json(500, R"({"error": {"code": "serverError"}})"),
                         ScriptedResponse::json(200, R"({"_id": "o1", "status": "delivered"})")});
    auto task = open("credit");
    QTest::mouseClick(shown()->codeInsteadButton(), Qt::LeftButton);
    typeCode(QStringLiteral("482913"));
    QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
    // Two waits are needed: the server counts the request before the sheet has handled the answer,
    // and the button stays busy until then. Going on after the first wait would check and click
    // too early.
    ASSERT_TRUE(waitUntil([this] { return posts("/v2/orders/o1/transition") == 1; }));
    ASSERT_TRUE(waitUntil([this] { return !shown()->primaryButton()->args().busy; }));
    EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::code);
    EXPECT_TRUE(shown()->codeAccepted());
    // The same button now means retry. Since codeAccepted is set, it skips verify-qr, where a
    // second use of a single-use code could be refused.
    QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return shown()->step() == CompleteDeliverySheet::Step::done; }));
    EXPECT_EQ(posts("/v2/orders/o1/verify-qr"), 1);
    EXPECT_EQ(posts("/v2/orders/o1/transition"), 2);
    EXPECT_EQ(m_server.requests().last().body, R"({"to":"delivered"})");
    // On the done step the primary button closes the sheet, and the opener gets true.
    QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(task)), true);
}

// A refusal that may be the sheet's own earlier work, its answer lost: a code already used
// lets the transition decide, a transition refused as moved on lets the order read back decide.
TEST_F(CompleteDeliverySheetTest, ARefusalOfItsOwnLostWorkEndsOnTheOrdersRealState)
{
    const char *used = R"({"error": {"code": "deliveryTokenAlreadyUsed"}})";
    const char *movedOn = R"({"error": {"code": "orderInvalidTransition"}})";
    const char *delivered = R"({"_id": "o1", "status": "delivered"})";
    struct Case
    {
        const char *name;
        ScriptedResponse verify;
        ScriptedResponse transition;
        const char *readBack;  // the order as GET gives it; null when never read
        bool done;
        const char *errorText;  // under the field when not done
        const char *snack;      // over the page when not done
    };
    // In the second row the text under the field is about the used code, not the transition's
    // orderNotDeliverable: when the transition can't confirm the delivery, the first refusal is
    // the one shown.
    const Case cases[] = {
        {"used, then delivered", ScriptedResponse::json(409, used),
         ScriptedResponse::json(200, delivered), nullptr, true, "", ""},
        {"used, then not deliverable", ScriptedResponse::json(409, used),
         ScriptedResponse::json(409, R"({"error": {"code": "orderNotDeliverable"}})"), nullptr,
         false, "This delivery code has already been used. Ask the customer for a new one.", ""},
        {"moved on to delivered", ScriptedResponse::json(200, "{}"),
         ScriptedResponse::json(409, movedOn), delivered, true, "", ""},
        {"moved on elsewhere", ScriptedResponse::json(200, "{}"),
         ScriptedResponse::json(409, movedOn), R"({"_id": "o1", "status": "cancelled"})", false, "",
         "This order has already moved on. Refresh to see its latest status."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.on("POST", "/v2/orders/o1/verify-qr", c.verify);
        m_server.on("POST", "/v2/orders/o1/transition", c.transition);
        // Scripted even for rows that expect no read, so an unwanted read gets an answer and shows
        // up in the count below.
        m_server.on("GET", "/v2/orders/o1",
                    ScriptedResponse::json(200, c.readBack ? c.readBack : delivered));
        const int reads = m_server.requestCount("GET", "/v2/orders/o1");
        auto task = open("credit");
        QTest::mouseClick(shown()->codeInsteadButton(), Qt::LeftButton);
        typeCode(QStringLiteral("482913"));
        QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
        if (c.done) {
            ASSERT_TRUE(
                waitUntil([this] { return shown()->step() == CompleteDeliverySheet::Step::done; }));
        } else {
            // Both conditions matter: the button may not be busy yet right after the click, and a
            // posted transition alone doesn't mean its answer was handled.
            ASSERT_TRUE(waitUntil([this] {
                return posts("/v2/orders/o1/transition") > 0 &&
                       !shown()->primaryButton()->args().busy;
            }));
            EXPECT_EQ(shown()->step(), CompleteDeliverySheet::Step::code);
            EXPECT_EQ(shown()->errorText(), QString::fromUtf8(c.errorText));
            const SnackPanel *toast = currentToast();
            // No toast counts as an empty message, so rows with an empty snack also check that
            // none is shown.
            EXPECT_EQ(toast ? toast->message() : QString(), QString::fromUtf8(c.snack));
        }
        EXPECT_EQ(m_server.requestCount("GET", "/v2/orders/o1") - reads, c.readBack ? 1 : 0);
        QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
        // Closing with the close button still yields true once the done step was reached.
        EXPECT_EQ(runTask(std::move(task)), c.done);
        AppRootStandIn::settle();
        // Without this, posts() would still count the previous row's transition and the wait above
        // could end too soon.
        m_server.clearRequests();
    }
}

TEST_F(CompleteDeliverySheetTest, ATransitionThatLandsAfterTheSheetClosedStillTellsTheOpener)
{
    m_server.on("POST", "/v2/orders/o1/verify-qr", ScriptedResponse::json(200, "{}"));
    // Verification is answered at once and the transition is held back, which leaves the sheet
    // open in the middle of its work.
    m_server.hold("POST", "/v2/orders/o1/transition");
    m_server.on("POST", "/v2/orders/o1/transition",
                ScriptedResponse::json(200, R"({"_id": "o1", "status": "delivered"})"));
    int landed = 0;
    auto task = open("credit", [&landed] { ++landed; });
    QTest::mouseClick(shown()->codeInsteadButton(), Qt::LeftButton);
    typeCode(QStringLiteral("482913"));
    QTest::mouseClick(shown()->primaryButton(), Qt::LeftButton);
    // The transition has reached the server but has no answer yet; closing before this point would
    // test a different case.
    ASSERT_TRUE(waitUntil([this] { return m_server.heldCount() == 1; }));
    QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
    // The opener hears false here because the result isn't known at closing. The late callback is
    // then the one way it learns of the delivery.
    EXPECT_EQ(runTask(std::move(task)), false);
    m_server.releaseHeld();
    // The task is already finished, so there's nothing left to run; the counter is polled instead.
    ASSERT_TRUE(waitUntil([&landed] { return landed == 1; }));
}

}  // namespace
}  // namespace vorna::test
