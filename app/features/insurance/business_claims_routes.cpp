/*
 * Hooks the dealer's claims page into the app: the feature registers a function that adds the
 * route, and the route builds the page with a cubit for the dealer the active role is linked to.
 */
#include "business_claims_routes.h"

#include "dealer/business_claims_cubit.h"
#include "dealer/business_claims_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/user_type/active_role.h"

namespace vorna {

void addBusinessClaimsRoutes(RouteTable &routes)
{
    routes.add(kBusinessClaimsRoute, [](QWidget *parent) {
        // Looked up when the page is built; without an ActiveRole above the parent the dealer id
        // is empty.
        const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
        const QString dealerId = role ? role->isLinkedTo() : QString();
        return new BusinessClaimsPage(std::make_unique<BusinessClaimsCubit>(dealerId), parent);
    });
}

void registerBusinessClaimsFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addBusinessClaimsRoutes);
}

}  // namespace vorna
