#pragma once

#include "order_v2_model.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace vorna {

// One page of a list of orders.
struct OrderListPage final
{
    std::vector<OrderV2Model> items{};
    qint64 page = 1;
    // Orders matching the query on all pages.
    qint64 total = 0;
    bool hasMore = false;

    static OrderListPage fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OrderListPage &) const = default;
};

}  // namespace vorna
