#pragma once

#include "stock_brand_balance_model.h"
#include "stock_movement_model.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace vorna {

// One page of the dealer's stock ledger with the balances per brand.
struct StockLedgerPageModel final
{
    std::vector<StockMovementModel> items{};
    int page = 1;
    bool hasMore = false;
    std::vector<StockBrandBalanceModel> balances{};

    // Elements of "items" and "balances" that are no objects are skipped; a number field of
    // another kind ("limit" and "total" included) or an answer that is no object throws
    // ModelFormatError.
    static StockLedgerPageModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const StockLedgerPageModel &) const = default;
};

}  // namespace vorna
