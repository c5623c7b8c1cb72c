/*
 * Adds the customers page to the route table and works out its arguments from the route's aging
 * value and the role found around the parent widget.
 */
#include "customers_routes.h"

#include "presentation/customers_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/user_type/active_role.h"

namespace vorna {

void addCustomersRoutes(RouteTable &routes)
{
    routes.add(kCustomersRoute, [](const std::optional<QString> &aging, QWidget *parent) {
        // The dealer of the active membership and the role, read once when the page opens.
        const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
        // Without a role in scope the page still opens, with an empty dealer id and isDealer
        // false. A missing and an empty aging both become "all".
        CustomersPage::Args args{.dealerId = role ? role->isLinkedTo() : QString(),
                                 .initialAging =
                                     aging && !aging->isEmpty() ? *aging : QStringLiteral("all"),
                                 .isDealer = role && role->userType() == UserType::business};
        return new CustomersPage(std::move(args), parent);
    });
}

void registerCustomersFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addCustomersRoutes);
}

}  // namespace vorna
