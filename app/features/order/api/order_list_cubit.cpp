#include "order_list_cubit.h"

#include <array>

namespace vorna {

namespace {

OrderV2Repository::ListMineQuery listQueryFor(const QString &query, OrderTabGroup tab, qint64 page,
                                              int limit)
{
    return {.q = query.isEmpty() ? std::nullopt : std::optional(query),
            .statuses = orderStatusesForTabGroup(tab),
            .page = int(page),
            .limit = limit};
}

}  // namespace

OrderListCubit::OrderListCubit(OrderV2Repository repository)
    : Cubit(OrderListState{})
    , m_repository(std::move(repository))
{}

void OrderListCubit::loadMine(std::optional<QString> q, std::optional<OrderTabGroup> tab)
{
    launch(startFirstPage(std::move(q), tab));
}

QCoro::Task<void> OrderListCubit::reloadMine(std::optional<QString> q,
                                             std::optional<OrderTabGroup> tab)
{
    return startFirstPage(std::move(q), tab);
}

QCoro::Task<void> OrderListCubit::startFirstPage(std::optional<QString> q,
                                                 std::optional<OrderTabGroup> tab)
{
    const QString query = q.value_or(QString()).trimmed();
    const OrderTabGroup group = tab.value_or(state().tab);
    const quint64 generation = ++m_generation;
    OrderListState loading{.status = OrderListStatus::loading,
                           .tab = group,
                           .ongoingCount = state().ongoingCount,
                           .completedCount = state().completedCount,
                           .cancelledCount = state().cancelledCount};
    emit(std::move(loading));
    co_await readFirstPage(m_repository, group, query, generation);
}

QCoro::Task<void> OrderListCubit::readFirstPage(OrderV2Repository repository, OrderTabGroup tab,
                                                QString query, quint64 generation)
{
    const Owner owner = this->owner();
    // All three requests run at once; the counts are awaited in tab order, then the list.
    QCoro::Task<OrderListPage> list =
        asApiFailure(repository.listMine(listQueryFor(query, tab, 1, kPageSize)));
    constexpr std::array groups = {OrderTabGroup::ongoing, OrderTabGroup::completed,
                                   OrderTabGroup::cancelled};
    std::array<std::optional<QCoro::Task<OrderListPage>>, groups.size()> counts;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index] != tab)
            counts[index].emplace(
                asApiFailure(repository.listMine(listQueryFor(query, groups[index], 1, 1))));
    }
    std::array<qint64, groups.size()> totals{};
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (!counts[index])
            continue;
        auto count = co_await owner.attempt(std::move(*counts[index]));
        if (generation != m_generation)
            co_return;
        if (!count)
            co_return fail(tab, count.error().code());
        totals[index] = count->total;
    }
    auto first = co_await owner.attempt(std::move(list));
    if (generation != m_generation)
        co_return;
    if (!first)
        co_return fail(tab, first.error().code());
    OrderListPage page = std::move(first).value();
    OrderListState loaded{.status = OrderListStatus::loaded,
                          .tab = tab,
                          .orders = std::move(page.items),
                          .query = query,
                          .page = page.page,
                          .hasMore = page.hasMore};
    for (std::size_t index = 0; index < groups.size(); ++index)
        loaded.setCount(groups[index], groups[index] == tab ? page.total : totals[index]);
    emit(std::move(loaded));
}

void OrderListCubit::loadMoreMine()
{
    const OrderListState &current = state();
    if (!current.isLoaded() || !current.hasMore || current.loadingMore)
        return;
    const OrderListState before = current;
    OrderListState next = current;
    next.loadingMore = true;
    emit(std::move(next));
    launch(readNextPage(m_repository, before, m_generation));
}

QCoro::Task<void> OrderListCubit::readNextPage(OrderV2Repository repository, OrderListState before,
                                               quint64 generation)
{
    const Owner owner = this->owner();
    QCoro::Task<OrderListPage> read = asApiFailure(
        repository.listMine(listQueryFor(before.query, before.tab, before.page + 1, kPageSize)));
    auto answer = co_await owner.attempt(std::move(read));
    // A page of a list that a newer load has replaced.
    if (generation != m_generation)
        co_return;
    if (!answer)
        co_return emit(std::move(before));
    OrderListPage page = std::move(answer).value();
    OrderListState next = state();
    next.orders.insert(next.orders.end(), std::make_move_iterator(page.items.begin()),
                       std::make_move_iterator(page.items.end()));
    next.page = page.page;
    next.hasMore = page.hasMore;
    next.loadingMore = false;
    next.setCount(next.tab, page.total);
    emit(std::move(next));
}

void OrderListCubit::fail(OrderTabGroup tab, const QString &code)
{
    OrderListState error{.status = OrderListStatus::error,
                         .tab = tab,
                         .ongoingCount = state().ongoingCount,
                         .completedCount = state().completedCount,
                         .cancelledCount = state().cancelledCount,
                         .errorCode = code};
    emit(std::move(error));
}

}  // namespace vorna
