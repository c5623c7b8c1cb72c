/*
 * Opens the TV display page for the dealer the active role is linked to, or with an empty id when
 * no role is found.
 */
#include "tv_display_routes.h"

#include "core/navigation/core_routes.h"
#include "features/tv_display/presentation/tv_display_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/user_type/active_role.h"

namespace vorna {

void addTvDisplayRoutes(RouteTable &routes)
{
    routes.add(kTvDisplayRoute, [](QWidget *parent) {
        // Looked up on each opening, so a changed dealer reaches the next page.
        const ActiveRole *identity = ProviderScope::find<ActiveRole>(parent);
        const QString dealerId = identity ? identity->isLinkedTo() : QString();
        return new TvDisplayPage(dealerId, TvDisplayRepository(), parent);
    });
}

void registerTvDisplayFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTvDisplayRoutes);
}

}  // namespace vorna
