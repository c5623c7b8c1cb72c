#include "feature_registry.h"

#include "core/navigation/route_table.h"

namespace vorna {

void FeatureRegistry::provideTo(QWidget *root, SessionScope &session) const
{
    for (const auto &provide : m_providers)
        provide(root, session);
    for (const QString &key : m_keptKeys)
        session.keepStoredKey(key);
    for (const RootStep &step : m_sessionEndSteps)
        session.onEnd([step, root] { step(root); });
}

void FeatureRegistry::addRoutesTo(RouteTable &routes) const
{
    for (const auto &add : m_routes)
        add(routes);
}

void FeatureRegistry::runRootSteps(QWidget *root) const
{
    for (const RootStep &step : m_steps)
        step(root);
}

}  // namespace vorna
