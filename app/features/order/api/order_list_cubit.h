#pragma once

#include "order_list_state.h"

#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/paged_list_cubit.h"

#include <QCoro/QCoroTask>

#include <array>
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
    // The list of one tab for one search text.
    struct Query final
    {
        QString text{};  // trimmed; empty for no search
        OrderTabGroup tab = OrderTabGroup::ongoing;

        bool operator==(const Query &) const = default;
    };
    // The counts an answer gives, by tab index: a first page all three, a further page its
    // own tab's.
    using TabCounts = std::array<std::optional<qint64>, 3>;
    using List = PagedListCubit<OrderV2Model, OrderV2Repository, Query, TabCounts>;

    static QCoro::Task<List::Page> fetchMine(const OrderV2Repository &repository,
                                             const Query &query, int page, int pageSize);
    static QCoro::Task<List::Page> readMine(OrderV2Repository repository, Query query, int page,
                                            int pageSize);
    void show(const List::State &list);

    List m_list;
    Subscription m_listShown;
};

}  // namespace vorna
