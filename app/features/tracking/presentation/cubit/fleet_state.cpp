/*
 * Searches the list from the front and returns a copy, which stays valid after this state has been
 * replaced.
 */
#include "fleet_state.h"

#include <algorithm>

namespace vorna {

std::optional<FleetItem> FleetLoaded::forOrder(const QString &orderId) const
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const FleetItem &item) { return item.orderId == orderId; });
    if (found == items.end())
        return std::nullopt;
    return *found;
}

}  // namespace vorna
