#include "linked_feature.h"
#include "linked_routes.h"

#include "features/linked/presentation/linked_cubit.h"
#include "features/linked/presentation/linked_page.h"
#include "features/linked/presentation/unlink_cubit.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addLinkedRoutes(RouteTable &routes)
{
    routes.add(kLinkedRoute, [](QWidget *parent) { return new LinkedPage(parent); });
}

void registerLinkedFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addLinkedRoutes);
    registry.provideForSession<BusinessUnlink, UnlinkCubit>();
    registry.provideForSession<LinkedCubit>();
}

}  // namespace vorna
