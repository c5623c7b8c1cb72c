#pragma once

#include "route_table.h"

#include <QStringList>

#include <optional>

namespace vorna {

// The two redirects that guard the route table. Every start of the application runs through
// the splash page: the first routing of the process goes to "/", keeping the location it
// was asked for as the parked start location, which the deep-link inbox opens once the
// shell is up. The routes that need an extra send a navigation without one to "/".
class EntryRedirects final
{
public:
    // The paths whose page cannot be built without its extra.
    static const QStringList &pathsNeedingExtra();

    // "/" on the first routing of the process unless it is already "/"; nothing after it.
    static std::optional<QString> redirectColdStart(const RouteState &state);
    // "/" for a path of pathsNeedingExtra that has no extra; nothing otherwise.
    static std::optional<QString> redirectWithoutExtra(const RouteState &state);
    // The cold start's, else the missing extra's.
    static std::optional<QString> topRedirect(const RouteState &state);
    // The paths that mean something only as links ("/o/:id", "/claim/:id", "/r/:code",
    // "/invite"), each a route to "/".
    static void addLinkOnlyRoutes(RouteTable &routes);

    // The location the cold start turned away (path and query), until it is taken.
    static std::optional<QString> takeParkedStartLocation();

    static void resetForTesting();
};

}  // namespace vorna
