/*
 * Checks that typed text is reported after a 300 ms pause and that the picker using the field
 * shows only the answer to its latest query. Both fixtures hold a fake clock, so the pause and the
 * search delays pass only when a test advances it: a test types, moves the clock and looks at what
 * was reported or shown. In the picker, a report starts a coroutine search, and the sheet's own
 * task ends with the picked row or with nothing. Each fixture declares the clock before the host,
 * so the clock is destroyed after the widgets.
 */
#include "core/utils/clock.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "fake_clock.h"
#include "kit_test_host.h"
#include "run_task.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace vorna;
using namespace std::chrono_literals;
using vorna::test::KitTestHost;

// Gathers the reported texts in order, so a test can check both their values and that no extra
// report came.
class SearchFieldTest : public testing::Test
{
protected:
    SearchField *mount(TextController *controller = nullptr)
    {
        return m_host.mount(
            new SearchField({.hint = QStringLiteral("Search orders"),
                             .onChanged = [this](const QString &text) { m_reports << text; },
                             .controller = controller}));
    }

    test::FakeClock m_clock;
    KitTestHost m_host;
    QStringList m_reports;
};

TEST_F(SearchFieldTest, ReportsTheTrimmedTextOnce300MsAfterTheLastKey)
{
    SearchField *field = mount();
    QTest::keyClicks(field->editor(), QStringLiteral("gas"));
    m_clock.advance(200ms);
    // The space restarts the pause at 200 ms, so the report is due at 500 ms. The next step stops
    // at 499 ms, and one more millisecond releases it.
    QTest::keyClick(field->editor(), Qt::Key_Space);
    m_clock.advance(299ms);
    EXPECT_TRUE(m_reports.isEmpty());
    m_clock.advance(1ms);
    // The editor holds "gas " by now; the report leaves out the trailing space.
    EXPECT_EQ(m_reports, QStringList{QStringLiteral("gas")});
    m_clock.advance(1000ms);
    EXPECT_EQ(m_reports.size(), 1);
}

TEST_F(SearchFieldTest, EmptyingReportsAtOnceAndDropsTheWaitingText)
{
    SearchField *field = mount();
    QTest::keyClicks(field->editor(), QStringLiteral("ab"));
    m_clock.advance(100ms);
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    // The first Backspace leaves "a" waiting and the second empties the field, which reports
    // without the clock moving. Qt treats null and empty strings as equal, so QString() matches
    // either.
    EXPECT_EQ(m_reports, QStringList{QString()});
    m_clock.advance(1000ms);
    EXPECT_EQ(m_reports, QStringList{QString()});

    QTest::keyClicks(field->editor(), QStringLiteral("cd"));
    EXPECT_TRUE(field->hasClearButton());
    // The click goes to the field itself, 10 px inside its right edge, because the button is not
    // looked up as a widget of its own.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 10, field->height() / 2));
    EXPECT_EQ(m_reports, (QStringList{QString(), QString()}));
    EXPECT_TRUE(field->editor()->text().isEmpty());
    EXPECT_FALSE(field->hasClearButton());
    // "cd" was still waiting when the button was pressed; going past its 300 ms shows that it was
    // dropped.
    m_clock.advance(1000ms);
    EXPECT_EQ(m_reports.size(), 2);
}

TEST_F(SearchFieldTest, ClearButtonFollowsTextTheScreenSets)
{
    TextController controller;
    SearchField *field = mount(&controller);
    EXPECT_FALSE(field->hasClearButton());
    controller.setText(QStringLiteral("Sita"));
    EXPECT_TRUE(field->hasClearButton());
    EXPECT_EQ(field->editor()->text(), QStringLiteral("Sita"));
    controller.clear();
    EXPECT_FALSE(field->hasClearButton());
    // Goes well past the pause, so that a delayed report would have shown up too.
    m_clock.advance(1000ms);
    EXPECT_TRUE(m_reports.isEmpty());  // the screen's own changes are not reported back
}

TEST(SearchField, HeightGrowsWithTextScaleAboveOne)
{
    // Scales below one count as one, so 0.8 keeps the height of 48; from 1 to 2 it grows by 18.2.
    const std::pair<qreal, qreal> cases[] = {{0.8, 48}, {1, 48}, {2, 66.2}};
    for (const auto &[scale, height] : cases)
        EXPECT_NEAR(SearchField::heightFor(scale), height, 1e-9) << scale;
}

struct Dealer
{
    QString name;
    QString area;
};

// A search whose answers take as long as the test says, on the fake clock.
class TimedSearch
{
public:
    // Answer time for each query; a query without an entry sleeps for 0 ms.
    std::map<QString, std::chrono::milliseconds> delays;
    QStringList asked;

    // The query is taken by value because it is used again after the co_await, when a caller's
    // string might be gone; the coroutine keeps its own copy.
    QCoro::Task<QList<Dealer>> search(QString query)
    {
        // Noted before the wait, so queries whose answers fail or arrive too late are counted as
        // well.
        asked << query;
        const auto delay = delays.count(query) ? delays[query] : 0ms;
        co_await Clock::current().sleep(delay);
        if (query == QLatin1String("fail"))
            throw std::runtime_error("offline");
        co_return QList<Dealer>{{query + QStringLiteral(" Gas"), QStringLiteral("Lalitpur")}};
    }
};

class SearchPickerTest : public testing::Test
{
protected:
    SearchPickerTest()
    {
        m_host.window()->show();
        // The task runs up to its first suspension as soon as it is created, so the sheet already
        // exists for the lookup below. The callbacks capture this, which ties the task to the
        // fixture's lifetime.
        m_task.emplace(showSearchPickerSheet<Dealer>(
            m_host.window(),
            {.hint = QStringLiteral("Find a dealer"),
             .search = [this](QString query) { return m_search.search(std::move(query)); },
             .title = [](const Dealer &d) { return d.name; },
             .subtitle = [](const Dealer &d) { return d.area; }}));
        m_sheet = m_host.window()->findChild<SearchPickerSheet *>();
    }
    ~SearchPickerTest() override
    {
        // A picker whose window goes away ends with nothing.
        if (m_task && !m_task->isReady()) {
            // The unfinished task must end while the fixture's members still exist, since its
            // search callback uses m_search.
            m_host.closeWindow();
            EXPECT_TRUE(test::waitUntil([&] { return m_task->isReady(); }));
        }
    }
    void type(const QString &text) { QTest::keyClicks(m_sheet->field()->editor(), text); }

    test::FakeClock m_clock;
    KitTestHost m_host;
    TimedSearch m_search;
    std::optional<QCoro::Task<std::optional<Dealer>>> m_task;
    SearchPickerSheet *m_sheet = nullptr;
};

TEST_F(SearchPickerTest, ASlowAnswerToAnOlderQueryIsDropped)
{
    ASSERT_TRUE(m_sheet);
    // On the clock, "a" is asked at 300 ms and answered at 800. "ab" is asked at 600 and answered
    // at 700, so the newer answer comes first.
    m_search.delays = {{QStringLiteral("a"), 500ms}, {QStringLiteral("ab"), 100ms}};
    type(QStringLiteral("a"));
    m_clock.advance(300ms);
    EXPECT_TRUE(m_sheet->isLoading());
    type(QStringLiteral("b"));
    m_clock.advance(300ms);
    m_clock.advance(100ms);
    ASSERT_EQ(m_sheet->resultCount(), 1);
    EXPECT_EQ(m_sheet->resultTitle(0), QStringLiteral("ab Gas"));
    EXPECT_FALSE(m_sheet->isLoading());
    // The clock goes from 700 to 1200 ms, past the 800 at which the older answer is due.
    m_clock.advance(500ms);  // the answer to "a" arrives now
    ASSERT_EQ(m_sheet->resultCount(), 1);
    EXPECT_EQ(m_sheet->resultTitle(0), QStringLiteral("ab Gas"));
    EXPECT_EQ(m_search.asked, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));

    m_sheet->pickRow(0);
    ASSERT_TRUE(test::waitUntil([&] { return m_task->isReady(); }));
    const std::optional<Dealer> picked = test::runTask(std::move(*m_task));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, QStringLiteral("ab Gas"));
}

TEST_F(SearchPickerTest, FailuresShowNoMatchesAndAnEmptyQueryShowsNothing)
{
    ASSERT_TRUE(m_sheet);
    type(QStringLiteral("fail"));
    // The failing query has no delay entry, so the step that ends the pause is enough for its
    // exception to arrive as well.
    m_clock.advance(300ms);
    EXPECT_TRUE(m_sheet->showsNoMatch());
    EXPECT_EQ(m_sheet->resultCount(), 0);
    // Emptying the field takes effect without a clock step, so the message must be gone at once.
    m_sheet->field()->clear();
    EXPECT_FALSE(m_sheet->showsNoMatch());
    // Two spaces trim to an empty query, which must neither search nor bring the message back.
    type(QStringLiteral("  "));
    m_clock.advance(300ms);
    EXPECT_FALSE(m_sheet->showsNoMatch());
    EXPECT_TRUE(m_search.asked.size() == 1);
}

TEST_F(SearchPickerTest, EmptyingTheQueryClearsTheResultsAndDismissingYieldsNothing)
{
    ASSERT_TRUE(m_sheet);
    type(QStringLiteral("Ram"));
    m_clock.advance(300ms);
    ASSERT_EQ(m_sheet->resultCount(), 1);
    // Selecting everything and deleting it empties the text in one edit, with no shorter query in
    // between.
    QTest::keyClick(m_sheet->field()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_sheet->field()->editor(), Qt::Key_Delete);
    EXPECT_EQ(m_sheet->resultCount(), 0);
    // isVisibleTo() leaves out whether the sheet itself is on screen, so this tests the hiding of
    // the results alone.
    EXPECT_FALSE(m_sheet->resultsView()->isVisibleTo(m_sheet));
    EXPECT_FALSE(m_sheet->showsNoMatch());
    VornaSheet::enclosing(m_sheet)->closeSheet();
    ASSERT_TRUE(test::waitUntil([&] { return m_task->isReady(); }));
    // The task still completes when the sheet is dismissed, with an empty optional instead of a
    // dealer.
    EXPECT_FALSE(test::runTask(std::move(*m_task)).has_value());
}

}  // namespace
