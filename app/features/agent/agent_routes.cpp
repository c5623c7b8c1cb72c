/*
 * Binds the agent's two route paths to page factories and hands that function to the feature
 * registry. Each factory builds a new page under the given parent, and the earnings page receives
 * a cubit of its own.
 */
#include "agent_routes.h"

#include "core/feature/feature_registry.h"

#include "presentation/agent_earnings_cubit.h"
#include "presentation/agent_earnings_page.h"
#include "presentation/agent_home_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "features/agent/api/agent_routes.h"

namespace vorna {

void addAgentRoutes(RouteTable &routes)
{
    routes.add(kAgentEarningsRoute, [](const RouteState &, QWidget *parent) {
        return new AgentEarningsPage(std::make_unique<AgentEarningsCubit>(), parent);
    });
    routes.add(kAgentHomeRoute,
               [](const RouteState &, QWidget *parent) { return new AgentHomePage(parent); });
}

void registerAgentFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAgentRoutes);
}

}  // namespace vorna
