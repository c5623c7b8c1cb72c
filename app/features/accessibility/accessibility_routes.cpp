#include "accessibility_routes.h"

#include "features/accessibility/presentation/accessibility_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addAccessibilityRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/AccessibilityPage"),
               [](const RouteState &, QWidget *parent) { return new AccessibilityPage(parent); });
}

}  // namespace vorna
