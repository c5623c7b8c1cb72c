/*
 * Puts the gas-buyers record's page into the app's route table, through a callback handed to the
 * feature registry.
 */
#include "noc_list_routes.h"

#include "core/navigation/core_routes.h"
#include "features/noc_list/presentation/noc_list_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/user_type/active_role.h"

namespace vorna {

void addNocListRoutes(RouteTable &routes)
{
    routes.add(kNocListRoute, [](QWidget *parent) {
        // The dealer is looked up when the page is built; with no ActiveRole above parent the id
        // is empty, and NocListPage then shows its no-dealer card.
        const ActiveRole *identity = ProviderScope::find<ActiveRole>(parent);
        const QString dealerId = identity ? identity->isLinkedTo() : QString();
        return new NocListPage(dealerId, NocListRepository(), {}, parent);
    });
}

void registerNocListFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addNocListRoutes);
}

}  // namespace vorna
