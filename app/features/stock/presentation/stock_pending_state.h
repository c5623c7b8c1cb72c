/*
 * Models a pending list as one of four states: not asked for, loading, loaded or failed with a
 * code; a list without entries still counts as loaded.
 */
#pragma once

#include "features/stock/api/stock_movement_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <vector>

namespace vorna {

struct StockPendingInitial final
{
};
struct StockPendingLoading final
{
};
struct StockPendingLoaded final
{
    // In the order the platform sends them.
    std::vector<StockMovementModel> items{};

    bool isEmpty() const { return items.empty(); }
};
struct StockPendingError final
{
    QString code{};
};

using StockPendingState =
    VariantState<StockPendingInitial, StockPendingLoading, StockPendingLoaded, StockPendingError>;

}  // namespace vorna
