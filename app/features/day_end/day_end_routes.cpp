/*
 * Builds the day-end page for its route, with the dealer id of the StaffIdentity found from the
 * parent widget, and hands the route to the feature registry.
 */
#include "day_end_routes.h"

#include "core/feature/feature_registry.h"

#include "presentation/day_end_cubit.h"
#include "presentation/day_end_page.h"

#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/user_type/staff_identity.h"
#include "features/day_end/api/day_end_routes.h"

namespace vorna {

void addDayEndRoutes(RouteTable &routes)
{
    routes.add(kDayEndRoute, [](QWidget *parent) {
        const StaffIdentity *identity = ProviderScope::find<StaffIdentity>(parent);
        // Without an identity the page is still built, with an empty dealer id.
        const QString dealerId = identity ? identity->dealerId() : QString();
        return new DayEndPage(std::make_unique<DayEndCubit>(dealerId), parent);
    });
}

void registerDayEndFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addDayEndRoutes);
}

}  // namespace vorna
