/*
 * Loads the customer's orders by tab and search text and turns the paged list's states into
 * OrderListState. loadMine(), reloadMine() and loadMoreMine() only steer m_list; it fetches
 * through fetchMine() and readMine(), and its changes come back through show(), the one place that
 * emits. Tab counts travel with each page as its summary and are merged into the counts already
 * shown.
 */
#include "order_list_cubit.h"

#include <array>

namespace vorna {

namespace {

constexpr std::array kOrderListGroups = {OrderTabGroup::ongoing, OrderTabGroup::completed,
                                         OrderTabGroup::cancelled};

OrderV2Repository::ListMineQuery listQueryFor(const QString &query, OrderTabGroup tab, int page,
                                              int limit)
{
    return {.q = query.isEmpty() ? std::nullopt : std::optional(query),
            .statuses = orderStatusesForTabGroup(tab),
            .page = page,
            .limit = limit};
}

}  // namespace

// A first page runs its count requests beside it: all at once, the counts awaited in tab
// order, then the list.
QCoro::Task<OrderListCubit::List::Page>
OrderListCubit::readMine(OrderV2Repository repository, Query query, int page, int pageSize)
{
    QCoro::Task<OrderListPage> list =
        repository.listMine(listQueryFor(query.text, query.tab, page, pageSize));
    std::array<std::optional<QCoro::Task<OrderListPage>>, kOrderListGroups.size()> counting;
    for (const OrderTabGroup group : kOrderListGroups) {
        // Only the total of these answers is used, so one item per page is enough. A further page
        // leaves the other tabs' counts unset.
        if (page == 1 && group != query.tab)
            counting[std::size_t(orderTabIndex(group))].emplace(
                repository.listMine(listQueryFor(query.text, group, 1, 1)));
    }
    TabCounts counts{};
    for (const OrderTabGroup group : kOrderListGroups) {
        const std::size_t index = std::size_t(orderTabIndex(group));
        if (!counting[index])
            continue;
        const OrderListPage count = co_await std::move(*counting[index]);
        counts[index] = count.total;
    }
    OrderListPage answer = co_await std::move(list);
    // The list's own total serves as its tab's count: for a first page of "completed" with 45
    // matches, 45 comes from here and the other two from the count requests.
    counts[std::size_t(orderTabIndex(query.tab))] = answer.total;
    co_return List::Page{.items = std::move(answer.items),
                         .hasMore = answer.hasMore,
                         .page = int(answer.page),
                         .summary = counts};
}

QCoro::Task<OrderListCubit::List::Page>
OrderListCubit::fetchMine(const OrderV2Repository &repository, const Query &query, int page,
                          int pageSize)
{
    // readMine() is a coroutine that takes its arguments by value, so they live in its frame; the
    // references received here need not outlast this call.
    return readMine(repository, query, page, pageSize);
}

OrderListCubit::OrderListCubit(OrderV2Repository repository)
    : Cubit(OrderListState{})
    , m_list(std::move(repository), &fetchMine, kPageSize)
{
    // m_listShown is declared after m_list and so is destroyed before it, which ends the listening
    // while the list still exists.
    m_listShown = m_list.listen([this](const List::State &list) { show(list); });
}

void OrderListCubit::loadMine(std::optional<QString> q, std::optional<OrderTabGroup> tab)
{
    launch(reloadMine(std::move(q), tab));
}

QCoro::Task<void> OrderListCubit::reloadMine(std::optional<QString> q,
                                             std::optional<OrderTabGroup> tab)
{
    // Without a tab the one in the current state is kept, and show() has already set that to the
    // tab of the latest query it was told about.
    Query query{.text = q.value_or(QString()).trimmed(), .tab = tab.value_or(state().tab)};
    return m_list.reload(std::move(query));
}

void OrderListCubit::loadMoreMine()
{
    const OrderListState &current = state();
    // Asks for more only from a loaded list that has more and is not already fetching, so repeated
    // scroll events start one request.
    if (current.isLoaded() && current.hasMore && !current.loadingMore)
        m_list.loadMore();
}

// Every state carries the tab and the counts of the state before, with those the last answer
// gave; a further page that failed shows the list as it was before.
void OrderListCubit::show(const List::State &list)
{
    const OrderListState &before = state();
    OrderListState next{.tab = m_list.query().tab,
                        .ongoingCount = before.ongoingCount,
                        .completedCount = before.completedCount,
                        .cancelledCount = before.cancelledCount};
    switch (list.status) {
    // Nothing is emitted, so the cubit's own initial state stays.
    case PagedListStatus::initial:
        return;
    case PagedListStatus::loading:
        next.status = OrderListStatus::loading;
        return emit(std::move(next));
    case PagedListStatus::failed:
        // The loading state emitted for a first page makes isLoaded() false, so its failure
        // becomes an error. While a further page loads the status stays loaded, so that failure
        // goes on below and shows the list with loadingMore false.
        if (!before.isLoaded()) {
            next.status = OrderListStatus::error;
            next.errorCode = list.errorCode;
            return emit(std::move(next));
        }
        break;
    case PagedListStatus::loaded:
    case PagedListStatus::loadingMore:
        break;
    }
    next.status = OrderListStatus::loaded;
    next.orders = list.items;
    next.query = m_list.query().text;
    next.page = list.page;
    next.hasMore = list.hasMore;
    next.loadingMore = list.status == PagedListStatus::loadingMore;
    // A count the answer did not give keeps the value copied from before: page 2 of "ongoing"
    // updates ongoingCount and leaves the other two.
    for (const OrderTabGroup group : kOrderListGroups) {
        if (const std::optional<qint64> &count = list.summary[std::size_t(orderTabIndex(group))])
            next.setCount(group, *count);
    }
    emit(std::move(next));
}

}  // namespace vorna
