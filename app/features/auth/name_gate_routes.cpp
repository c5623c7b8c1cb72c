/*
 * Registers the full-name page under its route. The builder captures storeName by value, so the
 * callback outlives this call and goes to each page built; the account document it receives is not
 * used.
 */
#include "name_gate_routes.h"

#include "features/auth/api/me_response_model.h"
#include "features/auth/api/name_gate_checker.h"
#include "features/auth/presentation/full_name_gate_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addFullNameGateRoute(RouteTable &routes,
                          std::function<void(QWidget *page, const QString &name)> storeName)
{
    routes.add(kFullNameGateRoute, [storeName](const MeResponseModel &, QWidget *parent) {
        return new FullNameGatePage(storeName, parent);
    });
}

}  // namespace vorna
