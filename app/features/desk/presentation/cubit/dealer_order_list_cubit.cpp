#include "dealer_order_list_cubit.h"

namespace vorna {

namespace {

constexpr std::array kDealerListGroups = {OrderTabGroup::ongoing, OrderTabGroup::completed,
                                          OrderTabGroup::cancelled};

}  // namespace

DealerOrderListCubit::DealerOrderListCubit(QString dealerId, std::optional<QString> assignedTo,
                                           OrderV2Repository repository)
    : Cubit(DealerOrderListState{})
    , m_dealerId(std::move(dealerId))
    , m_assignedTo(std::move(assignedTo))
    , m_repository(std::move(repository))
{}

OrderV2Repository::DealerListQuery DealerOrderListCubit::queryFor(OrderTabGroup group,
                                                                  qint64 page) const
{
    return {.assignedTo = m_assignedTo,
            .dealerId = m_dealerId,
            .limit = kPageSize,
            .status = orderStatusesForTabGroup(group).join(u','),
            .page = int(page)};
}

void DealerOrderListCubit::load()
{
    launch(reload());
}

QCoro::Task<void> DealerOrderListCubit::reload()
{
    const quint64 generation = ++m_generation;
    DealerOrderListState loading;
    for (DealerOrderTab &tab : loading.tabs)
        tab.status = DealerOrderListStatus::loading;
    emit(std::move(loading));
    return readFirstPages(generation);
}

QCoro::Task<void> DealerOrderListCubit::readFirstPages(quint64 generation)
{
    const Owner owner = this->owner();
    // The three tabs are asked at once and shown as each answers.
    std::array<QCoro::Task<void>, kDealerListGroups.size()> reads{
        readPage(m_repository, kDealerListGroups[0], 1, generation),
        readPage(m_repository, kDealerListGroups[1], 1, generation),
        readPage(m_repository, kDealerListGroups[2], 1, generation)};
    for (QCoro::Task<void> &read : reads)
        co_await owner.call(std::move(read));
}

void DealerOrderListCubit::loadMore(OrderTabGroup group)
{
    const DealerOrderTab &current = state().tab(group);
    if (!current.isLoaded() || !current.hasMore || current.loadingMore)
        return;
    DealerOrderListState next = state();
    next.tab(group).loadingMore = true;
    const qint64 page = current.page + 1;
    emit(std::move(next));
    launch(readPage(m_repository, group, page, m_generation));
}

QCoro::Task<void> DealerOrderListCubit::readPage(OrderV2Repository repository, OrderTabGroup group,
                                                 qint64 page, quint64 generation)
{
    const Owner owner = this->owner();
    QCoro::Task<OrderListPage> read = asApiFailure(repository.listForDealer(queryFor(group, page)));
    auto answer = co_await owner.attempt(std::move(read));
    // An answer of a list that has been loaded again since.
    if (generation != m_generation)
        co_return;
    DealerOrderListState next = state();
    DealerOrderTab &tab = next.tab(group);
    if (!answer) {
        if (page == 1)
            tab = {.status = DealerOrderListStatus::error, .errorCode = answer.error().code()};
        else
            tab.loadingMore = false;
        co_return emit(std::move(next));
    }
    OrderListPage got = std::move(answer).value();
    if (page == 1)
        tab = {};
    // An empty page ends the list whatever it says, so scrolling never asks forever.
    tab.hasMore = got.hasMore && !got.items.empty();
    tab.orders.insert(tab.orders.end(), std::make_move_iterator(got.items.begin()),
                      std::make_move_iterator(got.items.end()));
    tab.status = DealerOrderListStatus::loaded;
    tab.total = got.total;
    tab.page = page;
    tab.loadingMore = false;
    emit(std::move(next));
}

}  // namespace vorna
