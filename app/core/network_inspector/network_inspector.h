#pragma once

#include <memory>

namespace vorna {

class HttpHandler;
class HttpInspector;
class HttpInterceptor;

// Whether this launch records its HTTP calls for the in-app inspector: always in the
// development flavour, in production only when the user opted in before the launch.
// The switch is read once, at first use, and holds for the process.
class NetworkInspector final
{
public:
    static bool enabledAtLaunch();

    // The stored production opt-in; false when it cannot be read.
    static bool prodOptIn();
    // Takes effect at the next launch.
    static void setProdOptIn(bool on);

    // The inspector's log. Throws std::logic_error when the inspector is off.
    static HttpInspector &inspector();
    // The legacy client used while the inspector is on: the legacy session, then the
    // recorder. Throws std::logic_error when the inspector is off.
    static std::shared_ptr<HttpHandler> sharedLegacyClient();
    // The recorder to append to a client's chain; null when the inspector is off.
    static std::shared_ptr<HttpInterceptor> recorder();

    // Opens the list of recorded calls in a window of the root navigator; does nothing
    // when the inspector is off or no navigator is mounted.
    static void showInspector();

    // Tests only: forgets the switch and the inspector, as a new launch would.
    static void resetForTesting();
};

}  // namespace vorna
