/*
 * Adds the tab shell's route to the table; its builder leaves the typed extra unused, since
 * argsFrom takes the whole state.
 */
#include "nav_bottom_routes.h"

#include "core/navigation/core_routes.h"
#include "nav_bottom.h"
#include "route_table.h"

namespace vorna {

void addNavBottomRoutes(RouteTable &routes)
{
    routes.add(kNavBottomRoute,
               [](const std::optional<int> &, const RouteState &state, QWidget *parent) {
                   return new NavBottom(NavBottom::argsFrom(state), parent);
               });
}

}  // namespace vorna
