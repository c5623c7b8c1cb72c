// A paged list holder on screen: the read states, paging near the end, failures and pull
// to refresh, against a scripted repository on the fake clock.
#include "core/network/message_code.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/build_paged_list.h"

#include "fake_clock.h"
#include "kit_test_host.h"
#include "run_task.h"
#include "scripted_page_repository.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>

namespace {

using namespace std::chrono_literals;
using vorna::PagingFooterStatus;
using vorna::test::PageReply;
using vorna::test::PageRequest;
using vorna::test::ScriptedRepository;
using Holder = vorna::PagedListCubit<int, ScriptedRepository>;

// Rows of 50 px.
class OrderRowDelegate final : public QStyledItemDelegate
{
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // rowAt() can give null, and then nothing is drawn.
        if (const int *order = vorna::RowListModel<int>::rowAt(index))
            painter->drawText(option.rect, QString::number(*order));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {100, 50};
    }
};

// Twenty orders numbered upwards from the given one, matching the page size the holder asks for:
// pageOf(21) holds 21 to 40. Passing false for hasMore marks the last page.
PageReply pageOf(int from, bool hasMore = true)
{
    PageReply reply{.hasMore = hasMore};
    reply.items.resize(20);
    std::iota(reply.items.begin(), reply.items.end(), from);
    return reply;
}

class PagedListTest : public testing::Test
{
protected:
    // The script has to be filled before load() asks for page 1. A reply without a delay is in by
    // the time this returns; a delayed one is still pending, which lets a test look at the loading
    // view.
    void mount(std::vector<PageReply> replies)
    {
        m_script->replies.assign(replies.begin(), replies.end());
        m_parts = vorna::buildPagedList(m_holder, new OrderRowDelegate);
        m_host.mount(m_parts.widget);
        m_holder.load();
        settle();
    }
    // The layout is forced after the clock has moved, so that the scroll bar's range covers rows
    // that have just arrived. The tests need that before they scroll relative to maximum().
    void settle(std::chrono::milliseconds time = 0ms)
    {
        m_clock.advance(time);
        m_parts.list->doItemsLayout();
        QApplication::processEvents();
    }
    QScrollBar *bar() const { return m_parts.list->verticalScrollBar(); }
    std::size_t requests() const { return m_script->requests.size(); }
    QString message(const char *code) const
    {
        return vorna::messageCode(QString::fromLatin1(code), m_parts.widget);
    }

    vorna::test::FakeClock m_clock;
    // Shared with the repository inside m_holder, so the fixture can still set replies and read
    // the recorded requests. It must stand before m_holder, whose initializer uses it.
    std::shared_ptr<vorna::test::PageScript> m_script = std::make_shared<vorna::test::PageScript>();
    Holder m_holder{ScriptedRepository(m_script), &ScriptedRepository::page};
    vorna::test::KitTestHost m_host{{400, 400}};
    vorna::PagedListParts<int> m_parts;
};

TEST_F(PagedListTest, TheFirstPageReplacesTheBonesAndTheNextLoadsWithinTwoHundredPixels)
{
    PageReply first = pageOf(1);
    first.delay = 100ms;
    mount({first, pageOf(21, false)});
    EXPECT_TRUE(m_parts.widget->showsSkeleton());
    settle(100ms);
    EXPECT_FALSE(m_parts.widget->showsSkeleton());
    ASSERT_EQ(m_parts.rows->rowCount(), 20);

    // The distance is inclusive: 201 px from the end asks for nothing, 200 px asks for page 2.
    bar()->setValue(bar()->maximum() - 201);
    EXPECT_EQ(requests(), 1u);
    bar()->setValue(bar()->maximum() - 200);
    EXPECT_EQ(m_script->requests.back(), (PageRequest{2, 20, false}));
    EXPECT_EQ(m_parts.list->footerStatus(), PagingFooterStatus::loading);
    // Taken while the page is loading: the new rows go in below, so the view must not jump.
    const int position = bar()->value();
    settle();
    EXPECT_EQ(m_parts.rows->rowCount(), 40);
    EXPECT_EQ(bar()->value(), position);
    EXPECT_EQ(m_parts.list->footerStatus(), PagingFooterStatus::end);
    bar()->setValue(bar()->maximum());
    EXPECT_EQ(requests(), 2u);
}

TEST_F(PagedListTest, AFailedNextPageIsASnackAndIsAskedForAgainOnlyAfterScrollingBack)
{
    mount({pageOf(1), {.errorCode = QStringLiteral("networkError")}, pageOf(21, false)});
    bar()->setValue(bar()->maximum());
    settle();
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(m_parts.list->footerStatus(), PagingFooterStatus::idle);
    EXPECT_EQ(m_parts.rows->rowCount(), 20);
    // The view's own error stays unset, since 20 rows are still there to show; the snack reports
    // the failure instead.
    EXPECT_FALSE(m_parts.widget->error());
    ASSERT_NE(vorna::currentSnackBar(m_parts.widget), nullptr);
    settle(1s);
    EXPECT_EQ(requests(), 2u);  // not over and over while the list stays at its end

    // Leaving the end and coming back is what allows the third request, which gets the third
    // scripted reply and brings the list to 20 + 20 rows.
    bar()->setValue(0);
    bar()->setValue(bar()->maximum());
    settle();
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(m_parts.rows->rowCount(), 40);
}

TEST_F(PagedListTest, AFailedFirstReadIsAnErrorCardWhoseRetryLoadsAgain)
{
    mount({{.errorCode = QStringLiteral("networkError")}, pageOf(1)});
    ASSERT_EQ(m_parts.widget->error(), message("networkError"));
    ASSERT_NE(m_parts.widget->errorCard(), nullptr);
    QTest::mouseClick(m_parts.widget->errorCard()->actionButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(requests(), 2u);
    EXPECT_FALSE(m_parts.widget->error());
    EXPECT_EQ(m_parts.rows->rowCount(), 20);
}

TEST_F(PagedListTest, PullToRefreshReadsFreshAndEndsWithTheRead)
{
    mount({pageOf(1), {.delay = 100ms, .items = {5, 6}}});
    vorna::VornaRefreshIndicator *refresh = m_parts.widget->refreshIndicator();
    ASSERT_NE(refresh, nullptr);
    QCoro::Task<void> pulled = refresh->refresh();
    // The request is out before the clock moves. Its last field is true for a refresh, while
    // paging by scrolling sends false.
    EXPECT_EQ(m_script->requests.back(), (PageRequest{1, 20, true}));
    EXPECT_EQ(m_parts.rows->rowCount(), 20);  // the rows stay while it runs
    EXPECT_TRUE(refresh->isRefreshing());
    settle(100ms);
    EXPECT_FALSE(refresh->isRefreshing());
    vorna::test::runTask(std::move(pulled));
    // The two orders replace the 20 shown; a refresh does not append.
    EXPECT_EQ(m_parts.rows->rows(), (std::vector{5, 6}));
}

}  // namespace
