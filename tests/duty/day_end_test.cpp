/*
 * Checks the day-end page from date formatting and model parsing up to closing a day and settling
 * an agent's cash. The page tests serve a totals document, open the page and act on it; the
 * document served next stands for what the server holds after the action. That new document must
 * be in place before the click or before the held answer is released, since the page reads the
 * totals again. The clock is fixed to the business date in the documents, and connectivity changes
 * are noticed only when that clock advances.
 */
#include "features/day_end/data/models/day_end_position_model.h"
#include "features/day_end/presentation/day_end_cubit.h"
#include "features/day_end/presentation/day_end_page.h"
#include "features/day_end/presentation/widgets/agent_settle_confirm_sheet.h"
#include "features/day_end/presentation/widgets/day_end_agent_row.h"

#include "core/format/bikram_sambat.h"
#include "core/frame/vorna_app_bar.h"
#include "core/network/api_service_v2.h"
#include "core/network/json_read.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include "duty_root.h"
#include "features/day_end/api/day_end_routes.h"
#include "run_task.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nlohmann::ordered_json;

namespace vorna {
namespace {

using test::ScriptedResponse;

// The totals are read here; closing and settling are separate POST paths whose answers are empty
// objects in these tests.
const QByteArray kDayEndPath = "/v2/dealers/d1/day-end";
const QByteArray kClosePath = "/v2/dealers/d1/day-end/close";
const QByteArray kSettlePath = "/v2/dealers/d1/cash/settlements";

// The rows pin the edges of the calendar. 2024-04-12 is 30 Chaitra 2080 and the next day is 1
// Baisakh 2081, while the following year starts on 14 April. Text that is not three integers comes
// back unchanged, and so do 2025-02-30, which is no real date, and 1900-01-01, which is real but
// earlier than the first converted year tested, 2000.
TEST(BusinessDateBsTest, ConvertsThreeIntegersAndLeavesAnythingElse)
{
    const struct
    {
        const char *text;
        bool nepali;
        QString expected;
    } cases[] = {
        {"2025-03-05", false, QStringLiteral("21 Falgun 2081")},
        {"2025-03-05", true, QStringLiteral("२१ फागुन २०८१")},
        {"2024-04-13", false, QStringLiteral("1 Baisakh 2081")},
        {"1943-04-14", false, QStringLiteral("1 Baisakh 2000")},
        {"2024-04-12", false, QStringLiteral("30 Chaitra 2080")},
        {"2023-04-14", false, QStringLiteral("1 Baisakh 2080")},
        {"2025-04-14", false, QStringLiteral("1 Baisakh 2082")},
        {"2025-03", false, QStringLiteral("2025-03")},
        {"", true, QString()},
        {"2025-3-x", false, QStringLiteral("2025-3-x")},
        {"2025-02-30", false, QStringLiteral("2025-02-30")},
        {"1900-01-01", false, QStringLiteral("1900-01-01")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatBusinessDateBs(QString::fromLatin1(c.text), c.nepali), c.expected)
            << c.text;
}

// Strict applies to numbers: a string or a boolean where one is expected throws. Lenient applies
// to the shapes around them: entries of agents that are not objects are skipped, and a cylinders
// value that is not an object reads as zeros.
TEST(DayEndPositionModelTest, ReadsNumbersStrictlyAndRowsLeniently)
{
    const DayEndPositionModel model = DayEndPositionModel::fromMap(ordered_json::parse(R"({
        "businessDate": "2025-03-05",
        "cylinders": {"cylOut": 38.9, "cylIn": null},
        "money": {"cashCollected": 64850, "stillWithAgents": 0, "loanGasCash": 120},
        "agents": [{"agentUserId": 7, "phone": "9800000001", "collected": 3750, "unsettled": 1250,
                    "trips": 3, "settled": 2500}, "x", 5],
        "closed": "true", "closedAt": "not a date", "empty": true})"));
    // 38.9 loses its fraction and is not rounded to 39; the null beside it reads as 0.
    EXPECT_EQ(model.cylOut, 38);
    EXPECT_EQ(model.cylIn, 0);
    EXPECT_EQ(model.cashCollected, 64850);
    EXPECT_TRUE(model.hasLoanFigures());
    ASSERT_EQ(model.agents.size(), 1u);
    // A numeric id becomes text, and with no name in the row the phone number is displayed.
    EXPECT_EQ(model.agents[0].agentUserId, u"7");
    EXPECT_EQ(model.agents[0].displayName(), u"9800000001");
    // The string "true" is not taken as a boolean, so the day stays open, and an unreadable
    // closing time is left unset without an error.
    EXPECT_FALSE(model.closed);
    EXPECT_FALSE(model.closedAt.has_value());
    EXPECT_TRUE(model.empty);
    EXPECT_EQ(DayEndPositionModel::fromMap(ordered_json::parse(R"({"cylinders": 3})")).cylOut, 0);
    // Each document has one number of the wrong type, including true for trips, which must not
    // pass as 1.
    for (const char *bad :
         {R"({"money": {"cashSettled": "5"}})", R"({"agents": [{"trips": true}]})",
          R"({"agents": [{"settled": "all"}]})"})
        EXPECT_THROW(DayEndPositionModel::fromMap(ordered_json::parse(bad)), ModelFormatError)
            << bad;
}

class DayEndPageTest : public test::AppFixture
{
protected:
    // The clock can only be moved by an amount, so it is advanced by the distance from its present
    // time to the wanted moment. The day is the same as businessDate in document().
    DayEndPageTest()
    {
        // 5 March 2025, 10:00 UTC.
        m_clock.advance(std::chrono::milliseconds(
            m_clock.now().msecsTo(QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC))));
        signIn(QStringLiteral("access"), QStringLiteral("refresh"));
    }

    // Sets the answer for later reads only; the page shows it after its next GET.
    void serve(ordered_json document)
    {
        m_server.on("GET", kDayEndPath, ScriptedResponse::json(200, document.dump().c_str()));
    }
    // stillWithAgents is given apart from the rows and is not summed from them, so a test can let
    // the two disagree to see which one a widget follows.
    static ordered_json document(qint64 stillWithAgents,
                                 ordered_json agents = ordered_json::array(), bool closed = false)
    {
        return {{"businessDate", "2025-03-05"},
                {"cylinders", {{"cylOut", 12}, {"cylIn", 9}, {"notReturned", 3}}},
                {"money", {{"cashCollected", 5000}, {"stillWithAgents", stillWithAgents}}},
                {"agents", agents},
                {"closed", closed}};
    }
    // The fixed figures turn up in the expectations: 3 trips in the question of the sheet, 3750
    // collected in the settlement key. An empty name makes the row fall back to the phone.
    static ordered_json agent(qint64 unsettled, const char *name = "Hari")
    {
        return {{"agentUserId", "u1"}, {"name", name},           {"phone", "9800000001"},
                {"collected", 3750},   {"unsettled", unsettled}, {"trips", 3}};
    }
    // Returns after the first load has succeeded or failed, so a test may use it for either
    // result.
    DayEndPage *open()
    {
        m_root.root.open(kDayEndRoute.path());
        DayEndPage *page = m_root.top<DayEndPage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(test::waitUntil([&] {
            return page->cubit().state().is<DayEndLoaded>() ||
                   page->cubit().state().is<DayEndError>();
        }));
        test::AppRootStandIn::settle();
        return page;
    }
    // The page learns of the change at its periodic check, so the clock is advanced by one period
    // and the page polled until it agrees. Passing false brings it back online. A failed ASSERT
    // here leaves this helper only, not the calling test.
    void goOffline(DayEndPage *page, bool offline = true)
    {
        m_connectivity.setOnline(!offline);
        m_clock.advance(ConnectivityWrapper::kCheckPeriod);
        ASSERT_TRUE(test::waitUntil([&] { return page->isOnline() == !offline; }));
    }
    int posts(const QByteArray &path) const { return m_server.requestCount("POST", path); }

    test::DutyRoot m_root;
};

TEST_F(DayEndPageTest, NoCashWithAgentsOnlineClosesTheDayWithAnEmptyBody)
{
    serve(document(0));
    DayEndPage *page = open();
    EXPECT_EQ(page->businessDate(), QStringLiteral("21 Falgun 2081"));
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("Day end\n21 Falgun 2081"));
    ASSERT_NE(page->closeButton(), nullptr);
    EXPECT_EQ(page->closeButton()->args().label, QStringLiteral("Close the day"));
    EXPECT_FALSE(page->closeButton()->args().disabled);
    m_server.on("POST", kClosePath, ScriptedResponse::json(200, "{}"));
    // Set before the click, so the read that follows the close finds the day closed; the "{}"
    // answer to the POST says nothing about it.
    serve(document(0, ordered_json::array(), true));
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return posts(kClosePath) == 1; }));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto *loaded = page->cubit().state().as<DayEndLoaded>();
        return loaded && loaded->position.closed;
    }));
    test::AppRootStandIn::settle();
    // The log also holds the reads, so the close is picked out by its path.
    for (const test::RecordedRequest &request : m_server.requests()) {
        if (request.path == kClosePath) {
            EXPECT_EQ(request.body, "{}");
        }
    }
    EXPECT_EQ(page->closeButton(), nullptr);
    EXPECT_FALSE(page->isBusy());
}

TEST_F(DayEndPageTest, CashWithAgentsBlocksTheCloseAndAFailedCloseSaysSo)
{
    // A negative amount blocks the close as well, so the rule is that the cash must be exactly
    // zero and not merely no more than zero.
    serve(document(-200));
    DayEndPage *page = open();
    ASSERT_NE(page->closeButton(), nullptr);
    EXPECT_TRUE(page->closeButton()->args().disabled);
    EXPECT_EQ(page->closeButton()->args().label,
              QStringLiteral("Settle every agent before closing"));

    serve(document(0));
    launch(page->cubit().refresh());
    // The button is asked for anew on each poll, as the refreshed totals may have replaced it.
    ASSERT_TRUE(test::waitUntil([&] { return !page->closeButton()->args().disabled; }));
    m_server.on("POST", kClosePath, ScriptedResponse::json(500, "{}"));
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        const SnackPanel *snack = currentSnackBar(page);
        return snack && snack->message() == u"Something went wrong. Please try again.";
    }));
    EXPECT_FALSE(page->isBusy());
    // The failed close leaves the loaded totals in place and does not turn the page into its error
    // state.
    EXPECT_TRUE(page->cubit().state().is<DayEndLoaded>());
}

// A close that fails is read back: a day the platform shows closed (its answer was lost)
// shows the closed note without a message; one still open says so and stays closable.
TEST_F(DayEndPageTest, AFailedCloseReadsTheDayBack)
{
    // answer is what the page receives and closes is what really happened on the server. The two
    // are independent, so the same dropped answer appears once with the day closed and once with
    // it open.
    const struct
    {
        const char *name;
        ScriptedResponse answer;
        bool closes;
    } cases[] = {
        {"answer lost after closing", ScriptedResponse::dropped(), true},
        {"gateway after closing", ScriptedResponse::json(504, "{}"), true},
        {"answer lost before closing", ScriptedResponse::dropped(), false},
        {"refused", ScriptedResponse::json(500, "{}"), false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Stands for the day on the server: the POST handler writes it and the GET handler reads
        // it at the time of each request.
        bool closed = false;
        m_server.onRequest("GET", kDayEndPath, [&closed](const test::RecordedRequest &) {
            return ScriptedResponse::json(
                200, document(0, ordered_json::array(), closed).dump().c_str());
        });
        // The flag changes before the answer is returned, so even a dropped answer can leave the
        // day closed. The handlers refer to variables of this pass and are set again at the start
        // of the next one.
        m_server.onRequest("POST", kClosePath, [&](const test::RecordedRequest &) {
            closed = testCase.closes;
            return testCase.answer;
        });
        DayEndPage *page = open();
        ASSERT_NE(page->closeButton(), nullptr);
        const int reads = m_server.requestCount("GET", kDayEndPath);
        QTest::mouseClick(page->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));
        test::AppRootStandIn::settle();
        EXPECT_GT(m_server.requestCount("GET", kDayEndPath), reads);
        const SnackPanel *snack = currentSnackBar(page);
        if (testCase.closes) {
            EXPECT_EQ(page->closeButton(), nullptr);
            // Another kind of message, or none, is accepted; only an error would contradict a day
            // that did close.
            EXPECT_FALSE(snack && snack->type() == SnackType::error);
        } else {
            ASSERT_NE(page->closeButton(), nullptr);
            EXPECT_FALSE(page->closeButton()->args().disabled);
            ASSERT_TRUE(snack);
            EXPECT_EQ(snack->message(), u"Something went wrong. Please try again.");
        }
        // The result is settled by reading the day again, not by sending the close a second time.
        EXPECT_EQ(posts(kClosePath), 1);
        // The next case starts with another day, read afresh.
        ApiServiceV2::clearMemoryCache();
        // Resets the counts, so that the single POST expected above holds for each case on its
        // own.
        m_server.clearRequests();
    }
}

TEST_F(DayEndPageTest, ASettlementKeyCarriesTheCollectedFigureAndTheRowWaitsForItsPost)
{
    serve(document(1250, {agent(1250)}));
    DayEndPage *page = open();
    ASSERT_EQ(page->agentRows().size(), 1);
    m_server.on("POST", kSettlePath, ScriptedResponse::json(200, "{}"));
    // Held, so that the row can be examined while its settlement is still on the way.
    m_server.hold("POST", kSettlePath);
    QTest::mouseClick(page->agentRows()[0]->recordButton(), Qt::LeftButton);
    AgentSettleConfirmSheet *sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = m_root.root.window.findChild<AgentSettleConfirmSheet *>();
        return sheet != nullptr;
    }));
    // The 3 comes from trips and the Rs 1,250 from unsettled, not from the 3750 collected.
    EXPECT_EQ(sheet->summaryText()->text(),
              QStringLiteral("Settle 3 order(s) with Hari for Rs 1,250?"));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.heldCount() == 1; }));
    // While the post runs the row cannot send a second one.
    CusButton *record = page->agentRows()[0]->recordButton();
    EXPECT_TRUE(record->args().busy);
    EXPECT_FALSE(record->hasAction());
    // Scripted before the release, so the read after the settlement already finds nothing
    // unsettled and the row gets its mark.
    serve(document(0, {agent(0)}));
    m_server.releaseHeld();
    // The rows are fetched on each poll and may be missing for a moment while the new totals are
    // shown.
    ASSERT_TRUE(test::waitUntil([&] {
        return !page->agentRows().isEmpty() && page->agentRows()[0]->settledMark() != nullptr;
    }));
    const test::RecordedRequest *post = nullptr;
    for (const test::RecordedRequest &request : m_server.requests()) {
        if (request.path == kSettlePath)
            post = &request;
    }
    ASSERT_NE(post, nullptr);
    // The key joins agent, amount, business date and collected total. Repeating the same
    // settlement gives the same key, whereas settling another 1250 collected later that day would
    // end in 5000 and so count as a new one.
    EXPECT_EQ(
        post->body,
        R"({"agentUserId":"u1","amount":1250,"idempotencyKey":"dayend:u1:1250:2025-03-05:3750"})");
}

TEST_F(DayEndPageTest, OfflineShowsTheNoteDisablesBothAndReloadsOnReconnect)
{
    // The total with agents is 0 although the row holds -200, so the close button would be enabled
    // online and only the lost connection can disable it.
    serve(document(0, {agent(-200, "")}));
    DayEndPage *page = open();
    goOffline(page);
    // The note has to be the first item of the list, above the totals it speaks about.
    auto *column = page->list()->layout();
    ASSERT_GT(column->count(), 0);
    EXPECT_NE(qobject_cast<KitText *>(column->itemAt(0)->widget()->findChild<KitText *>()),
              nullptr);
    EXPECT_EQ(column->itemAt(0)->widget()->findChild<KitText *>()->text(),
              QStringLiteral("Showing the last totals that reached this phone. A day cannot be "
                             "closed offline."));
    ASSERT_NE(page->closeButton(), nullptr);
    EXPECT_TRUE(page->closeButton()->args().disabled);
    // The label stays that of a day ready to close, which tells this case from the one blocked by
    // unsettled cash.
    EXPECT_EQ(page->closeButton()->args().label, QStringLiteral("Close the day"));
    CusButton *record = page->agentRows()[0]->recordButton();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->hasAction());
    EXPECT_EQ(page->agentRows()[0]->row().displayName(), u"9800000001");

    const int reads = m_server.requestCount("GET", kDayEndPath);
    goOffline(page, false);
    // Nothing here asks for a refresh: coming back online has to cause the read by itself.
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("GET", kDayEndPath) > reads; }));
    test::AppRootStandIn::settle();
    ASSERT_EQ(page->agentRows().size(), 1);
    // A negative unsettled amount still has to be recorded, so the row offers its button again.
    EXPECT_TRUE(page->agentRows()[0]->recordButton()->hasAction());
}

TEST_F(DayEndPageTest, AnEmptyDayShowsOnlyTheEmptyStateAndAFailedLoadOffersRetry)
{
    // An agent with cash and the closed flag are included on purpose: empty takes precedence over
    // both, so neither rows nor a close button appear.
    ordered_json empty = document(0, {agent(500)}, true);
    empty["empty"] = true;
    serve(empty);
    DayEndPage *page = open();
    EXPECT_NE(page->list()->findChild<EmptyData *>(), nullptr);
    EXPECT_TRUE(page->agentRows().isEmpty());
    EXPECT_EQ(page->closeButton(), nullptr);

    // Otherwise the load could be answered from the totals read above and never meet the 500.
    ApiServiceV2::clearMemoryCache();
    m_server.on("GET", kDayEndPath, ScriptedResponse::json(500, "{}"));
    launch(page->cubit().load());
    ASSERT_TRUE(test::waitUntil([&] { return page->stateView()->error().has_value(); }));
    EXPECT_EQ(*page->stateView()->error(), QStringLiteral("Could not load today's totals."));
}

}  // namespace
}  // namespace vorna
