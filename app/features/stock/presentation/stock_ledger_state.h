#pragma once

#include "features/stock/api/stock_ledger_page_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

struct StockLedgerInitial final
{
};
struct StockLedgerLoading final
{
};
struct StockLedgerLoaded final
{
    // Every page loaded so far, in the order received.
    std::vector<StockMovementModel> items{};
    // Of the latest answer.
    std::vector<StockBrandBalanceModel> balances{};
    // The brand filter; none: all brands.
    std::optional<QString> brandId{};
    int page = 1;
    bool hasMore = false;
    bool loadingMore = false;

    // The balance of the filtered brand; null without a filter or when no balance has it.
    const StockBrandBalanceModel *selectedBalance() const
    {
        if (!brandId)
            return nullptr;
        for (const StockBrandBalanceModel &balance : balances) {
            if (balance.brandId == *brandId)
                return &balance;
        }
        return nullptr;
    }
};
struct StockLedgerError final
{
    QString code{};
};

using StockLedgerState =
    VariantState<StockLedgerInitial, StockLedgerLoading, StockLedgerLoaded, StockLedgerError>;

}  // namespace vorna
