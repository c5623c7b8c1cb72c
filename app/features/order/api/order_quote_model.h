/*
 * Holds one quote as a plain value: the dealer, the lines and the totals. Equality compares all
 * four fields, so a single changed line makes two quotes differ.
 */
#pragma once

#include "order_line_model.h"
#include "order_totals_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// A basket priced by the server.
struct OrderQuoteModel final
{
    QString dealerId{};
    QString dealerDisplayName{};
    std::vector<OrderLineModel> lines{};
    OrderTotalsModel totals{};

    static OrderQuoteModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OrderQuoteModel &) const = default;
};

}  // namespace vorna
