#include "nav_bottom_routes.h"

#include "nav_bottom.h"
#include "route_table.h"

namespace vorna {

void addNavBottomRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/NavBottom"), [](const RouteState &state, QWidget *parent) {
        return new NavBottom(NavBottom::argsFrom(state), parent);
    });
}

}  // namespace vorna
