#include "auth_routes.h"

#include "features/auth/presentation/session_expired_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addAuthRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/SessionExpiredPage"),
               [](const RouteState &, QWidget *parent) { return new SessionExpiredPage(parent); });
}

}  // namespace vorna
