/*
 * Shows a dealer's orders in three tabs, each backed by its own paged list. The constructor gives
 * each list its dealer, assignee and statuses, and listens to it. Whatever a list reports passes
 * through show, which rewrites that one tab in a copy of the state and emits the whole. Loading
 * and paging only start the lists; the results arrive through the listeners.
 */
#include "dealer_order_list_cubit.h"

namespace vorna {

namespace {

constexpr std::array kDealerListGroups = {OrderTabGroup::ongoing, OrderTabGroup::completed,
                                          OrderTabGroup::cancelled};

using DealerTabPage = PageResult<OrderV2Model, qint64>;

// The server's total travels as the page's summary and becomes the tab's count.
QCoro::Task<DealerTabPage> readDealerTab(OrderV2Repository repository,
                                         OrderV2Repository::DealerListQuery query)
{
    OrderListPage got = co_await repository.listForDealer(std::move(query));
    // An empty page ends the list whatever it says, so scrolling never asks forever.
    const bool hasMore = got.hasMore && !got.items.empty();
    // hasMore is worked out before this line because the move leaves got.items without its orders.
    co_return DealerTabPage{
        .items = std::move(got.items), .hasMore = hasMore, .summary = got.total};
}

// The tabs' reads, awaited in turn.
QCoro::Task<void> awaitEach(std::array<QCoro::Task<void>, kDealerListGroups.size()> reads)
{
    // Waiting in turn does not delay the later tabs: their reads were started before this loop.
    for (QCoro::Task<void> &read : reads)
        co_await std::move(read);
}

}  // namespace

DealerOrderListCubit::DealerOrderListCubit(QString dealerId, std::optional<QString> assignedTo,
                                           OrderV2Repository repository)
    : Cubit(DealerOrderListState{})
{
    for (const OrderTabGroup group : kDealerListGroups) {
        const OrderV2Repository::DealerListQuery query{
            .assignedTo = assignedTo,
            .dealerId = dealerId,
            .status = orderStatusesForTabGroup(group).join(u',')};
        // The same index serves m_tabs, m_tabsShown and the state's tabs. The three groups must
        // fill 0, 1 and 2, as reload uses each slot unchecked.
        const std::size_t index = std::size_t(orderTabIndex(group));
        m_tabs[index] = std::make_unique<TabList>(
            repository,
            [query](const OrderV2Repository &orders, int page, int pageSize) {
                // The captured query is const and shared by all pages, so each request fills in a
                // copy: the second page differs from the first only in its page number.
                OrderV2Repository::DealerListQuery pageQuery = query;
                pageQuery.page = page;
                pageQuery.limit = pageSize;
                return readDealerTab(orders, std::move(pageQuery));
            },
            kPageSize);
        m_tabsShown[index] =
            m_tabs[index]->listen([this, group](const TabList::State &list) { show(group, list); });
    }
}

void DealerOrderListCubit::load()
{
    launch(reload());
}

QCoro::Task<void> DealerOrderListCubit::reload()
{
    // One state with every tab loading; the three tabs are then asked at once and shown as
    // each answers.
    DealerOrderListState loading;
    for (DealerOrderTab &tab : loading.tabs)
        tab.status = DealerOrderListStatus::loading;
    emit(std::move(loading));
    // Each task reports to its tab through the listener; the tasks are gathered here only so that
    // the caller can wait for all three.
    std::array<QCoro::Task<void>, kDealerListGroups.size()> reads{
        m_tabs[0]->reload(), m_tabs[1]->reload(), m_tabs[2]->reload()};
    return awaitEach(std::move(reads));
}

void DealerOrderListCubit::loadMore(OrderTabGroup group)
{
    // Refuses a tab that is not loaded, has reached its end or is already reading a page, so
    // repeated scroll events ask once.
    const DealerOrderTab &current = state().tab(group);
    if (current.isLoaded() && current.hasMore && !current.loadingMore)
        m_tabs[std::size_t(orderTabIndex(group))]->loadMore();
}

// A further page that failed shows the tab as it was before.
void DealerOrderListCubit::show(OrderTabGroup group, const TabList::State &list)
{
    // Starts from the present state, so the other two tabs keep what they show.
    DealerOrderListState next = state();
    DealerOrderTab &tab = next.tab(group);
    switch (list.status) {
    case PagedListStatus::initial:
        return;
    case PagedListStatus::loading:
        // A fresh tab, so orders, total and page of the earlier load are dropped.
        tab = {.status = DealerOrderListStatus::loading};
        return emit(std::move(next));
    case PagedListStatus::failed:
        // A first page that failed finds the tab in loading and becomes an error. A further page
        // finds it loaded and goes on below, which keeps the orders and clears loadingMore.
        if (!tab.isLoaded()) {
            tab = {.status = DealerOrderListStatus::error, .errorCode = list.errorCode};
            return emit(std::move(next));
        }
        break;
    case PagedListStatus::loaded:
    case PagedListStatus::loadingMore:
        break;
    }
    tab = {.status = DealerOrderListStatus::loaded,
           .orders = list.items,
           .total = list.summary,
           .page = list.page,
           .hasMore = list.hasMore,
           .loadingMore = list.status == PagedListStatus::loadingMore};
    emit(std::move(next));
}

}  // namespace vorna
