#pragma once

#include "features/tracking/data/models/fleet_item.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// Before the first list.
struct FleetLoading final
{
};

// The latest list, in the server's order.
struct FleetLoaded final
{
    std::vector<FleetItem> items{};

    // The first item of the order, or none.
    std::optional<FleetItem> forOrder(const QString &orderId) const;
};

// No list yet and the last load failed.
struct FleetError final
{
    QString code{};
};

// Compared by identity: every emitted state reaches the listeners.
using FleetState = VariantState<FleetLoading, FleetLoaded, FleetError>;

}  // namespace vorna
