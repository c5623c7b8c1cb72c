/*
 * Defines the states the day-end cubit passes through; only the loaded one carries data, and an
 * error carries no reason.
 */
#pragma once

#include "features/day_end/data/models/day_end_position_model.h"

#include "core/bloc/variant_state.h"

namespace vorna {

struct DayEndInitial final
{
};
struct DayEndLoading final
{
};
struct DayEndLoaded final
{
    DayEndPositionModel position;
};
struct DayEndError final
{
};

// Every emission reaches the listeners.
using DayEndState = VariantState<DayEndInitial, DayEndLoading, DayEndLoaded, DayEndError>;

}  // namespace vorna
