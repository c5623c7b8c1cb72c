#include "appearance_routes.h"

#include "features/appearance/presentation/appearance_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addAppearanceRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/AppearancePage"),
               [](const RouteState &, QWidget *parent) { return new AppearancePage(parent); });
}

}  // namespace vorna
