/*
 * Checks how list and page widgets show loading, failure, emptiness, paging and refreshing, by
 * mounting them in a shown window and reading visibility, geometry and callback counts. The paging
 * tests share a fixture that feeds rows to a string model, forces layout after each change and
 * counts the requests for more. The refresh tests run coroutines against scripted server replies,
 * and the pull gestures move a fake clock by hand, so a release delay passes without real waiting.
 */
#include "core/network/api_service_v2.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/skeleton_loader.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/paging_footer.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "flavors.h"

#include "app_fixture.h"
#include "fake_clock.h"
#include "kit_test_host.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vorna;
using vorna::test::KitTestHost;
using vorna::test::runTask;
using vorna::test::ScriptedResponse;
using Json = nlohmann::ordered_json;

// Two text lines, so a skeleton over it should draw two bones. It is returned without a parent;
// the caller hands it to the view under test.
QWidget *labelledContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *name = new QLabel(QStringLiteral("Sita Sharma"));
    name->setObjectName(QStringLiteral("name"));
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Kathmandu")));
    layout->addStretch(1);
    return content;
}

// The last row of the table fixes the precedence: with loading and an error both set, the card
// shows and the skeleton does not.
TEST(ReadStateView, EachStateShowsItsView)
{
    struct Case
    {
        const char *name;
        bool loading;
        std::optional<QString> error;
        bool child, skeleton, card;
    };
    const Case cases[] = {
        {"loaded", false, std::nullopt, true, false, false},
        {"loading", true, std::nullopt, true, true, false},
        {"failed", false, QStringLiteral("Could not load"), false, false, true},
        {"failed while loading", true, QStringLiteral("Could not load"), false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitTestHost host;
        int retries = 0;
        QWidget *content = labelledContent();
        auto *view = host.mount(new ReadStateView({.loading = c.loading,
                                                   .error = c.error,
                                                   .onRetry = [&] { ++retries; },
                                                   .child = content}));
        EXPECT_EQ(content->isVisible(), c.child);
        // Only the skeleton disables the child. In the failed rows it is hidden but still enabled.
        EXPECT_EQ(content->isEnabled(), !c.skeleton);
        EXPECT_EQ(view->showsSkeleton(), c.skeleton);
        EXPECT_EQ(view->skeleton()->isVisible(), c.skeleton);
        if (c.skeleton) {
            // A bone per text line, drawn over the child, which takes no input.
            const auto bones = view->skeleton()->bones();
            EXPECT_EQ(bones.size(), 2u);
            // The label's centre is in content's coordinates but is looked up in the view's, which
            // works while content starts at the view's origin. Hitting the skeleton there shows
            // that it lies above the label and would take the click.
            EXPECT_EQ(view->childAt(content->findChild<QLabel *>("name")->geometry().center()),
                      view->skeleton());
        }
        // An assertion rather than an expectation, because the block below dereferences the card.
        ASSERT_EQ(view->errorCard() != nullptr, c.card);
        if (c.card) {
            ASSERT_TRUE(view->errorCard()->actionButton());
            EXPECT_EQ(view->errorCard()->actionButton()->args().label, QStringLiteral("Retry"));
            QTest::mouseClick(view->errorCard()->actionButton(), Qt::LeftButton);
            EXPECT_EQ(retries, 1);
        }
    }
}

// The loading flag is never cleared while the error is set, so removing the error must bring the
// skeleton back, not the loaded child. Only setLoading(false) then reveals the child.
TEST(ReadStateView, StateChangesSwapTheViewsInPlace)
{
    KitTestHost host;
    QWidget *content = labelledContent();
    auto *view = host.mount(new ReadStateView({.loading = true, .child = content}));
    view->setError(QStringLiteral("networkError"));
    EXPECT_FALSE(content->isVisible());
    EXPECT_FALSE(view->skeleton()->isVisible());
    view->setError(std::nullopt);
    EXPECT_TRUE(view->showsSkeleton());
    view->setLoading(false);
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(view->skeleton()->isVisible());
    EXPECT_EQ(view->errorCard(), nullptr);
}

TEST(ReadStateView, ErrorCardFillsABoundedAreaAndKeepsItsHeightInAScrollingColumn)
{
    KitTestHost bounded({400, 600});
    auto *filling = bounded.mount(new ReadStateView({.error = QStringLiteral("Failed")}));
    // Lets pending layout requests run, so the card has its final height when it is measured.
    QApplication::processEvents();
    EXPECT_GE(filling->errorCard()->height(), 590);

    KitTestHost scrolling({400, 600});
    auto *area = scrolling.mount(new QScrollArea);
    area->setWidgetResizable(true);
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    auto *natural = new ReadStateView({.error = QStringLiteral("Failed")});
    columnLayout->addWidget(natural);
    // The stretch takes the spare height of the column, so the card is left with the height it
    // asks for. A card that still filled the area would be near 600 px and fail the upper bound of
    // 400.
    columnLayout->addStretch(1);
    area->setWidget(column);
    QApplication::processEvents();
    ASSERT_TRUE(natural->errorCard());
    EXPECT_LT(natural->errorCard()->height(), 400);
    EXPECT_GE(natural->errorCard()->height(), 200);
}

// The same widget is placed directly in a window and then inside a resizable scroll area, and must
// tell the two apart by itself: no argument says which layout to use.
TEST(EmptyData, CentresInABoundedAreaAndSitsBelowTheTopInAScrollingColumn)
{
    KitTestHost bounded({400, 600});
    auto *centred = bounded.mount(new EmptyData(
        {.icon = {.name = QStringLiteral("search")}, .title = QStringLiteral("None")}));
    QApplication::processEvents();
    EXPECT_FALSE(centred->isInScrollingColumn());
    EXPECT_GT(centred->card()->mapTo(centred, QPoint()).y(), 100);

    KitTestHost scrolling({400, 600});
    auto *area = scrolling.mount(new QScrollArea);
    area->setWidgetResizable(true);
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto *top = new EmptyData({.title = QStringLiteral("None")});
    columnLayout->addWidget(top);
    columnLayout->addStretch(1);
    area->setWidget(column);
    QApplication::processEvents();
    EXPECT_TRUE(top->isInScrollingColumn());
    // Measured from the widget's own top edge, so the 16 px are a gap inside EmptyData and not a
    // margin of the column.
    EXPECT_EQ(top->card()->mapTo(top, QPoint()).y(), 16);
}

// One footer goes through the three states, so the height must follow each setStatus. The loading
// row is exact at 56 px, while the end row may be anything from 33 to 71 px.
TEST(PagingFooter, IdleTakesNoSpaceLoadingAndEndHaveTheirRows)
{
    KitTestHost host;
    auto *footer = host.mount(new PagingFooter);
    EXPECT_EQ(footer->heightForWidth(400), 0);
    footer->setStatus(PagingFooterStatus::loading);
    EXPECT_EQ(footer->heightForWidth(400), 24 + 32);
    footer->setStatus(PagingFooterStatus::end);
    const int endHeight = footer->heightForWidth(400);
    EXPECT_GT(endHeight, 32);
    EXPECT_LT(endHeight, 32 + 40);
}

// Fixed-height rows that count how often they are painted.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    // Mutable because paint is const in the delegate interface, yet has to count its calls.
    mutable int painted = 0;
    int rowHeight = 50;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        ++painted;
        painter->drawText(option.rect, index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {100, rowHeight};
    }
};

// Starting at from keeps the numbering going across pages: rowsOf(20, 20) gives Order 20 to Order
// 39.
QStringList rowsOf(int count, int from = 0)
{
    QStringList rows;
    for (int i = from; i < from + count; ++i)
        rows << QStringLiteral("Order %1").arg(i);
    return rows;
}

// A paged list in a 400 px window with 50 px rows, which the pixel sums in the tests rest on. The
// host is declared first and so destroyed last: the list still exists while the model and the
// delegate go.
class PagedList : public testing::Test
{
protected:
    PagedList()
    {
        m_list = m_host.mount(new PagedListView);
        m_list->setRowDelegate(&m_delegate);
        m_list->setRowsModel(&m_rows);
        m_list->setOnLoadMore([this] { ++m_loads; });
    }
    // Lays the rows out now instead of waiting for the view's delayed layout, so the scroll range
    // is current before a test computes positions from it.
    void settle()
    {
        m_list->doItemsLayout();
        QApplication::processEvents();
    }
    // The new rows are numbered from the current count. setStringList resets the model, so a page
    // arrives as a longer whole list, not as inserted rows.
    void append(int count)
    {
        m_rows.setStringList(m_rows.stringList() + rowsOf(count, m_rows.rowCount()));
        settle();
    }

    KitTestHost m_host{{400, 400}};
    CountingDelegate m_delegate;
    QStringListModel m_rows;
    PagedListView *m_list = nullptr;
    int m_loads = 0;
};

TEST_F(PagedList, LoadsMoreWithinTwoHundredPixelsOfTheEndOnceForEachLength)
{
    append(20);  // 1,000 px of rows in a 400 px view
    EXPECT_EQ(m_loads, 0);
    QScrollBar *bar = m_list->verticalScrollBar();
    // The maximum is about 1,000 − 400 = 600, so this stops near 399, one pixel short of the
    // trigger, and the next move to about 400 reaches it.
    bar->setValue(bar->maximum() - 201);
    EXPECT_EQ(m_loads, 0);
    bar->setValue(bar->maximum() - 200);
    EXPECT_EQ(m_loads, 1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(m_loads, 1);  // no second request for the same page

    // Plays a page load: the footer shows loading, rows arrive, the footer goes idle. Forty rows
    // take 2,000 px and the maximum becomes about 1,600, so the old position near 600 is some
    // 1,000 px from the end and must not ask again.
    m_list->setFooterStatus(PagingFooterStatus::loading);
    append(20);
    m_list->setFooterStatus(PagingFooterStatus::idle);
    settle();
    EXPECT_EQ(m_loads, 1);  // the new page moved the end away
    bar->setValue(bar->maximum() - 150);
    EXPECT_EQ(m_loads, 2);

    m_list->setFooterStatus(PagingFooterStatus::end);
    append(1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(m_loads, 2);  // nothing more after the end
}

// Three rows fill 150 of the 400 px, so there is nothing to scroll and no scroll event could start
// the load. The request has to come from the layout itself, and only once.
TEST_F(PagedList, APageThatDoesNotFillTheViewAsksForTheNextAtOnce)
{
    append(3);
    EXPECT_EQ(m_loads, 1);
}

TEST_F(PagedList, FooterIsTheLastRowAndIsNotARowOfTheModel)
{
    // No row has the index -1, so it still standing after the footer click means that nothing was
    // activated.
    int activated = -1;
    QObject::connect(m_list, &PagedListView::rowActivated, [&](int row) { activated = row; });
    append(2);
    m_list->setFooterStatus(PagingFooterStatus::end);
    settle();
    const QModelIndex footer = m_list->footerIndex();
    EXPECT_TRUE(PagedListView::isFooter(footer));
    // The two model rows are 0 and 1, so the footer follows them at 2 in the view's own model.
    EXPECT_EQ(footer.row(), 2);
    EXPECT_GT(m_list->visualRect(footer).height(), 32);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, m_list->visualRect(footer).center());
    EXPECT_EQ(activated, -1);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                      m_list->visualRect(m_list->model()->index(1, 0)).center());
    EXPECT_EQ(activated, 1);
    m_list->setFooterStatus(PagingFooterStatus::idle);
    settle();
    EXPECT_EQ(m_list->visualRect(m_list->footerIndex()).height(), 0);
}

TEST_F(PagedList, TenThousandRowsPaintOnlyWhatIsOnScreen)
{
    append(10000);
    QScrollBar *bar = m_list->verticalScrollBar();
    QImage frame(m_list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    qint64 worstNs = 0;
    for (int step = 0; step < 60; ++step) {
        // Spreads 60 positions from the top to the very end, as step 59 gives exactly the maximum.
        // With 500,000 px of rows the product peaks at about 29.5 million, well within an int.
        bar->setValue(step * bar->maximum() / 59);
        // Cleared after the scroll, so only the rows painted by the render below are counted.
        m_delegate.painted = 0;
        timer.start();
        m_list->viewport()->render(&frame);
        worstNs = std::max(worstNs, timer.nsecsElapsed());
        // A 400 px view of 50 px rows touches at most nine of them.
        EXPECT_LE(m_delegate.painted, 9) << "at step " << step;
    }
    // The time is only recorded, never compared; the count of painted rows decides the result.
    RecordProperty("worstFrameMicroseconds", int(worstNs / 1000));
}

class RefreshTest : public test::AppFixture
{
protected:
    // A screen's reload; its pull-to-refresh asks for fresh reads.
    QCoro::Task<void> reload(bool fresh = false)
    {
        const ApiServiceV2 api = fresh ? ApiServiceV2().fresh() : ApiServiceV2();
        // Assigned only when the read succeeds, so a read that throws leaves the previous reply in
        // place.
        m_last = co_await api.get(QStringLiteral("/brands"));
    }
    // Asks for a path that has no scripted reply in these tests. The exception leaves through the
    // task, which gives the failed-refresh test its error.
    QCoro::Task<void> failingReload()
    {
        ApiServiceV2 api;
        co_await api.get(QStringLiteral("/missing"));
    }

    Json m_last;
};

// The replies differ, so the value tells which request answered: 1 twice means the second read was
// cached, and 2 means the refresh went to the server. Three reads therefore make two requests.
TEST_F(RefreshTest, ARefreshReadsPastTheMemoryCacheAndShowsTheBadgeUntilItEnds)
{
    m_server.onSequence("GET", "/v2/brands",
                        {ScriptedResponse::json(200, "1"), ScriptedResponse::json(200, "2")});
    runTask(reload());
    runTask(reload());
    EXPECT_EQ(m_last, Json(1));  // the second read came from memory

    KitTestHost host;
    auto *view = host.mount(
        new ReadStateView({.child = new QListView, .onRefresh = [this] { return reload(true); }}));
    VornaRefreshIndicator *refresh = view->refreshIndicator();
    ASSERT_TRUE(refresh);
    // The task is held, not yet waited for, so the refreshing state can be seen before the reply
    // is handled. The badge is checked by its target opacity, which does not depend on how far a
    // fade has come.
    auto task = refresh->refresh();
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(refresh->badgeTargetOpacity(), 1);
    runTask(std::move(task));
    EXPECT_EQ(m_last, Json(2));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/brands"), 2);
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(refresh->pullStatus(), RefreshPullStatus::done);
    EXPECT_EQ(refresh->badgeTargetOpacity(), 0);
}

TEST_F(RefreshTest, AFailedRefreshEndsThePullAndReachesTheCaller)
{
    KitTestHost host;
    auto *refresh =
        host.mount(new VornaRefreshIndicator([this] { return failingReload(); }, new QListView));
    // The exception must come out of the awaited task, and the checks after it show that the
    // refreshing state and the badge are cleared on this path too.
    EXPECT_ANY_THROW(runTask(refresh->refresh()));
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(refresh->badgeTargetOpacity(), 0);
}

TEST_F(RefreshTest, PullGesturesAndF5)
{
    m_server.on("GET", "/v2/brands", ScriptedResponse::json(200, "7"));
    KitTestHost host;
    int started = 0;
    auto *list = new QListView;
    auto *refresh = host.mount(new VornaRefreshIndicator(
        [this, &started] {
            ++started;
            return reload();
        },
        list));
    // The checks below read the badge's actual opacity straight after each step, so no fade may be
    // under way.
    refresh->setReducedMotion(true);

    // Dragged and let go before it arms: no badge, no refresh.
    refresh->pullBy(30);
    EXPECT_EQ(refresh->pullStatus(), RefreshPullStatus::drag);
    EXPECT_EQ(refresh->badgeOpacity(), 0.5);
    // No release event is sent: a pull counts as let go once this delay passes without another
    // one.
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kReleaseDelayMs));
    EXPECT_EQ(refresh->pullStatus(), RefreshPullStatus::canceled);
    EXPECT_EQ(refresh->badgeOpacity(), 0);
    EXPECT_EQ(started, 0);

    // The wheel pushed on past the top arms it; letting go refreshes.
    QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 3 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Three wheel notches upwards, sent to the viewport, where an item view receives its wheel
    // events. The list has no model and is already at its top, so the whole movement goes into the
    // pull.
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_EQ(refresh->pullStatus(), RefreshPullStatus::armed);
    EXPECT_EQ(refresh->badgeOpacity(), 1);
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kReleaseDelayMs));
    EXPECT_EQ(started, 1);
    // The clock step only starts the reload; its reply still needs the event loop, so the test
    // waits before reading m_last.
    ASSERT_TRUE(test::waitUntil([&] { return !refresh->isRefreshing(); }));
    EXPECT_EQ(m_last, Json(7));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    // The key starts a refresh at once, with no pull and no release delay.
    EXPECT_EQ(started, 2);
    // Waits for the end so that the reload does not outlive the counter and the widgets it uses.
    ASSERT_TRUE(test::waitUntil([&] { return !refresh->isRefreshing(); }));
}

}  // namespace
