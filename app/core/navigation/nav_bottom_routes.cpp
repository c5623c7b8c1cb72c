#include "nav_bottom_routes.h"

#include "nav_bottom.h"
#include "route_table.h"

namespace vorna {

void addNavBottomRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/NavBottom"), [](const RouteState &state, QWidget *parent) {
        NavBottom::Args args;
        bool isNumber = false;
        const int fromQuery =
            state.query.queryItemValue(QStringLiteral("initialTab")).toInt(&isNumber);
        if (isNumber)
            args.initialTab = fromQuery;
        else if (const int *fromExtra = std::any_cast<int>(&state.extra))
            args.initialTab = *fromExtra;
        args.openSavedAddresses =
            state.query.queryItemValue(QStringLiteral("openSavedAddresses")) ==
            QLatin1String("true");
        return new NavBottom(args, parent);
    });
}

}  // namespace vorna
