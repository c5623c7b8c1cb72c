/*
 * Covers the dealer's analytics from the JSON answer to the page. Plain tests check how the
 * document is read and where the trend line's points fall. The page tests open the route on the
 * fake server, click range chips and compare the cubit's state, the figures shown and the queries
 * sent. The chips are found by position: 1 is weekly, 2 monthly, 3 yearly and 4 opens the custom
 * range sheet.
 */
#include "features/business/api/business_routes.h"
#include "features/business/presentation/analytics/custom_range_sheet.h"
#include "features/business/presentation/analytics/dealer_analytics_cubit.h"
#include "features/business/presentation/analytics/dealer_analytics_page.h"
#include "features/business/presentation/analytics/earning_trend_view.h"

#include "core/network/api_exception.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"

#include "business_root.h"
#include "fake_clock.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using nlohmann::ordered_json;
using test::ScriptedResponse;

const QByteArray kAnalyticsPath = "/v2/dealers/d1/analytics";

DealerAnalyticsModel analytics(const char *json)
{
    return DealerAnalyticsModel::fromMap(ordered_json::parse(json));
}

TEST(DealerAnalyticsDocumentTest, StrictWithHalvesRoundedAwayFromZero)
{
    // The order count drops its fraction (7.9 gives 7), while the average and the series round
    // halves away from zero: 1874.5 gives 1875 and -2.5 gives -3. Total and daily revenue keep
    // their fractions. Entries that are not objects, like 5 and "x", are passed over without an
    // error.
    const DealerAnalyticsModel model = analytics(R"({"from": 20250401, "to": "2025-04-07",
        "totals": {"orderCount": 7.9, "revenue": -2480.4, "avgPrice": 1874.5,
                   "activeCustomers": 3},
        "series": [{"key": 1, "revenue": -2.5}, 5, {"revenue": 2.5}],
        "byDay": [{"date": "2025-04-02", "orderCount": 2, "revenue": 100.5}, "x"]})");
    EXPECT_EQ(model.orderCount, 7);
    EXPECT_EQ(model.revenue, -2480.4);
    EXPECT_EQ(model.avgPrice, 1875);
    EXPECT_EQ(model.from, QStringLiteral("20250401"));
    ASSERT_EQ(model.series.size(), 2u);
    EXPECT_EQ(model.series[0].revenue, -3);
    EXPECT_EQ(model.series[1].revenue, 3);
    ASSERT_NE(model.day(QStringLiteral("2025-04-02")), nullptr);
    EXPECT_EQ(model.day(QStringLiteral("2025-04-02"))->revenue, 100.5);
    EXPECT_EQ(analytics("{}").orderCount, 0);
    // Each of these is valid JSON, so the error comes from the model and not the parser. The last
    // one is a number, but far too large for an integer.
    for (const char *bad : {R"({"byDay": {}})", R"({"totals": []})",
                            R"({"totals": {"revenue": "5"}})", R"({"series": "x"})",
                            R"({"totals": {"avgPrice": 1e300}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(analytics(bad), ModelFormatError);
    }
}

TEST(EarningTrendTest, PointsSitSixFromTheEdges)
{
    // With 6 kept free above and below, the line has 90 - 12 = 78 to move in. A value of 50 out of
    // 100 sits at 84 - 39 = 45.
    const QSizeF box(100, 90);
    const auto line = EarningTrendView::points({0, 50, 100}, box);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0], QPointF(0, 84));
    EXPECT_EQ(line[1], QPointF(50, 45));
    EXPECT_EQ(line[2], QPointF(100, 6));
    // A single point goes to the middle and, being its own maximum, to the top. All zeros stay on
    // the bottom line, where dividing by the maximum would fail.
    EXPECT_EQ(EarningTrendView::points({7}, box).front(), QPointF(50, 6));
    EXPECT_EQ(EarningTrendView::points({0, 0}, box).back().y(), 84);
    EXPECT_TRUE(EarningTrendView::points({}, box).empty());
}

class DealerAnalyticsTest : public test::AppFixture
{
protected:
    DealerAnalyticsTest() { signIn(QStringLiteral("access"), QStringLiteral("refresh")); }

    DealerAnalyticsPage *open()
    {
        m_root.root.open(kDealerAnalyticsRoute.path());
        DealerAnalyticsPage *page = m_root.top<DealerAnalyticsPage>();
        EXPECT_NE(page, nullptr);
        if (page) {
            // Waits for the loaded state, so this helper suits only tests whose first answer
            // succeeds.
            EXPECT_TRUE(test::waitUntil(
                [&] { return page->cubit().state().is<DealerAnalyticsLoaded>(); }));
        }
        test::AppRootStandIn::settle();
        return page;
    }

    test::BusinessRoot m_root;
};

TEST_F(DealerAnalyticsTest, TheNewestRangeWinsWhateverOrderTheAnswersComeIn)
{
    m_server.onRequest("GET", kAnalyticsPath, [](const test::RecordedRequest &request) {
        const bool monthly = request.rawQuery == "range=monthly";
        ScriptedResponse response = ScriptedResponse::json(
            200, monthly ? R"({"totals": {"orderCount": 30}})" : R"({"totals": {"orderCount": 365}})");
        // Only the monthly answer is held back, so it arrives after the yearly one that was asked
        // for later.
        if (monthly)
            response.delay = std::chrono::milliseconds(300);
        return response;
    });
    DealerAnalyticsPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cubit().state().range, AnalyticsRange::weekly);
    EXPECT_TRUE(page->chips()[1]->value());
    QTest::mouseClick(page->chips()[2], Qt::LeftButton);
    QTest::mouseClick(page->chips()[3], Qt::LeftButton);
    // Three reads: the weekly one on opening, then one for each click. The second click does not
    // wait for the first answer.
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("GET", kAnalyticsPath) == 3; }));
    // Longer than the 300 ms delay, so the late monthly answer has come in by now. If it were
    // taken, the count would be 30 instead of 365.
    QTest::qWait(500);
    test::AppRootStandIn::settle();
    ASSERT_TRUE(page->cubit().state().is<DealerAnalyticsLoaded>());
    EXPECT_EQ(page->cubit().state().range, AnalyticsRange::yearly);
    EXPECT_EQ(page->cubit().state().as<DealerAnalyticsLoaded>()->model.orderCount, 365);
    EXPECT_TRUE(page->chips()[3]->value());
    EXPECT_EQ(page->kpiValues()[1]->text(), QStringLiteral("365"));
    // The selected range again does nothing.
    QTest::mouseClick(page->chips()[3], Qt::LeftButton);
    test::AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("GET", kAnalyticsPath), 3);
}

TEST_F(DealerAnalyticsTest, TheCustomDefaultIsTheLastSevenNepalDaysOverAClockChange)
{
    const QByteArray zone = qgetenv("TZ");
    // London's clocks went forward on 30 March 2025, inside these seven days, so counting back in
    // steps of 24 hours could miss the right date. At 10:00 UTC it is 15:45 in Nepal, still 2
    // April.
    qputenv("TZ", "Europe/London");
    test::FakeClock clock(QDateTime(QDate(2025, 4, 2), QTime(10, 0), Qt::UTC));
    m_server.on("GET", kAnalyticsPath, ScriptedResponse::json(200, R"({"from": "2025-03-27",
        "to": "2025-04-02", "totals": {"orderCount": 2, "revenue": 3000},
        "series": [{"revenue": 1000}, {"revenue": 2000}]})"));
    DealerAnalyticsPage *page = open();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->chips()[4], Qt::LeftButton);
    test::AppRootStandIn::settle();
    auto *sheet = page->window()->findChild<CustomRangeSheet *>();
    ASSERT_NE(sheet, nullptr);
    // Drops the weekly read made on opening, so the count below is the custom read alone.
    m_server.clearRequests();
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("GET", kAnalyticsPath) == 1; }));
    EXPECT_EQ(m_server.requests().last().rawQuery, "range=custom&from=2025-03-27&to=2025-04-02");
    ASSERT_TRUE(test::waitUntil([&] { return page->cubit().state().is<DealerAnalyticsLoaded>(); }));
    test::AppRootStandIn::settle();
    EXPECT_TRUE(page->windowText()->isVisibleTo(page));
    EXPECT_EQ(page->trend()->values(), (std::vector<qint64>{1000, 2000}));
    // Setting the same values again reports no change.
    EXPECT_FALSE(page->trend()->setValues({1000, 2000}));
    // An empty saved value is taken as a variable that was not set, so it is removed rather than
    // set to nothing.
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
}

TEST_F(DealerAnalyticsTest, NoDeliveredOrdersShowTheEmptyView)
{
    // The series has revenue but there are no totals, so the order count is 0, and that count
    // decides on the empty view.
    m_server.on("GET", kAnalyticsPath,
                ScriptedResponse::json(200, R"({"series": [{"revenue": 5}]})"));
    DealerAnalyticsPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->emptyView()->isVisibleTo(page));
}

}  // namespace
}  // namespace vorna
