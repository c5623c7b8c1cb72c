#pragma once

#include "features/order/api/order_tab_group.h"
#include "features/order/api/order_v2_model.h"

#include <QString>

#include <vector>

namespace vorna {

enum class OrderListStatus { initial, loading, loaded, error };

// The customer's order list: every status carries the tab and the three tab counts, so the
// tab titles keep their numbers while a load runs or after it failed. The list fields are
// those of the loaded status; errorCode that of the error status.
struct OrderListState final
{
    OrderListStatus status = OrderListStatus::initial;
    OrderTabGroup tab = OrderTabGroup::ongoing;
    qint64 ongoingCount = 0;
    qint64 completedCount = 0;
    qint64 cancelledCount = 0;
    std::vector<OrderV2Model> orders{};
    // The trimmed search text of the loaded list; empty for none.
    QString query{};
    qint64 page = 0;
    bool hasMore = false;
    bool loadingMore = false;
    QString errorCode{};

    qint64 countOf(OrderTabGroup group) const;
    void setCount(OrderTabGroup group, qint64 count);
    bool isLoaded() const { return status == OrderListStatus::loaded; }

    bool operator==(const OrderListState &) const = default;
};

}  // namespace vorna
