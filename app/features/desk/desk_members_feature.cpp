/*
 * Ties the member list and the staff page's old path into the app. The redirect ignores the
 * route's state and answers with the path of kStaffRoute, so old links follow that constant.
 */
#include "desk_members_feature.h"

#include "presentation/cubit/dealer_members_cubit.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "features/desk/api/desk_routes.h"

namespace vorna {

void addDeskMembersRoutes(RouteTable &routes)
{
    routes.addRedirect(kLinkedListRoute, [](const RouteState &) {
        return std::optional<QString>(kStaffRoute.path());
    });
}

void registerDeskMembersFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addDeskMembersRoutes);
    registry.provideForSession<DealerMembersCubit>();
}

}  // namespace vorna
