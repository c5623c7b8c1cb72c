#pragma once

#include "features/order/api/order_tab_group.h"
#include "features/order/api/order_v2_model.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vorna {

enum class DealerOrderListStatus { initial, loading, loaded, error };

// One tab of a dealer's orders: its own statuses, read page by page.
struct DealerOrderTab final
{
    DealerOrderListStatus status = DealerOrderListStatus::initial;
    std::vector<OrderV2Model> orders{};
    // The server's count of the tab's orders on all pages.
    qint64 total = 0;
    qint64 page = 0;
    bool hasMore = false;
    bool loadingMore = false;
    QString errorCode{};

    bool isLoaded() const { return status == DealerOrderListStatus::loaded; }

    bool operator==(const DealerOrderTab &) const = default;
};

// A dealer's orders (or one staff member's) in the three tabs, each loaded on its own.
struct DealerOrderListState final
{
    std::array<DealerOrderTab, 3> tabs{};

    const DealerOrderTab &tab(OrderTabGroup group) const;
    DealerOrderTab &tab(OrderTabGroup group);
    // The orders of the tab read so far, in the server's order; none unless loaded.
    const std::vector<OrderV2Model> &forTab(OrderTabGroup group) const;
    // The tab's caption count once it is loaded: the server's total, or the orders it holds
    // when the server counted fewer (an answer without a total).
    std::optional<qint64> countFor(OrderTabGroup group) const;

    bool operator==(const DealerOrderListState &) const = default;
};

}  // namespace vorna
