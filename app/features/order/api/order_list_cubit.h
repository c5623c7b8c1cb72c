#pragma once

#include "order_list_state.h"

#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The customer's orders in three tabs with their counts, for the whole app. The latest
// first-page load wins: an answer of a load or of a next page that a newer load has
// replaced is dropped when it arrives.
class OrderListCubit final : public Cubit<OrderListState>
{
public:
    static constexpr int kPageSize = 20;

    explicit OrderListCubit(OrderV2Repository repository = {});

    // The first page of tab (none: the current tab) with the search text q trimmed (none or
    // blank: no search), and the counts of the other two tabs for the same search.
    void loadMine(std::optional<QString> q = {}, std::optional<OrderTabGroup> tab = {});
    // loadMine that completes when its answer has been shown or dropped (pull to refresh).
    QCoro::Task<void> reloadMine(std::optional<QString> q = {},
                                 std::optional<OrderTabGroup> tab = {});
    // The next page of the loaded list, once at a time; a failure leaves the list as it was.
    void loadMoreMine();

private:
    QCoro::Task<void> startFirstPage(std::optional<QString> q, std::optional<OrderTabGroup> tab);
    QCoro::Task<void> readFirstPage(OrderV2Repository repository, OrderTabGroup tab, QString query,
                                    quint64 generation);
    QCoro::Task<void> readNextPage(OrderV2Repository repository, OrderListState before,
                                   quint64 generation);
    void fail(OrderTabGroup tab, const QString &code);

    OrderV2Repository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
