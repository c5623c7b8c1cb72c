/*
 * Replays what features have registered: providers, kept keys and end steps into a session, steps
 * onto the root widget, and routes into a table. A role library's entry function fills a registry
 * too, and RoleLibrary then uses registersRoutesOnly to refuse anything but plain routes.
 */
#include "feature_registry.h"

#include "role_library.h"

#include "core/navigation/route_table.h"

namespace vorna {

void FeatureRegistry::provideTo(QWidget *root, SessionScope &session) const
{
    for (const auto &provide : m_providers)
        provide(root, session);
    for (const QString &key : m_keptKeys)
        session.keepStoredKey(key);
    // The step is copied, but root is kept as a bare pointer and must still be alive when the
    // session ends.
    for (const RootStep &step : m_sessionEndSteps)
        session.onEnd([step, root] { step(root); });
}

void FeatureRegistry::addRoutesTo(RouteTable &routes) const
{
    for (const auto &add : m_routes)
        add(routes);
    for (const RoleRoutes &declared : m_roleRoutes) {
        RoleLibrary &library = RoleLibrary::named(declared.library);
        for (const QString &path : declared.paths) {
            // Declared before the library is loaded, so that its load can check that it has a page
            // for the path.
            library.declareRoute(path);
            routes.add(path, roleLibraryRoute(declared.library, path));
        }
    }
}

bool FeatureRegistry::registersRoutesOnly() const
{
    // m_routes is left out because plain routes are allowed; routes declared for another role
    // library are not.
    return m_roleRoutes.empty() && m_providers.empty() && m_steps.empty() &&
           m_sessionEndSteps.empty() && m_keptKeys.empty();
}

void FeatureRegistry::runRootSteps(QWidget *root) const
{
    for (const RootStep &step : m_steps)
        step(root);
}

}  // namespace vorna
