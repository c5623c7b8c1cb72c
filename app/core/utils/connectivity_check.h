#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// Whether the internet is reachable, asked by holders before network actions. The
// app's connectivity watcher installs itself as the process-wide check; until one is
// installed the device counts as offline.
class ConnectivityCheck
{
public:
    virtual ~ConnectivityCheck() = default;
    // Never fails: any failure counts as not reachable.
    virtual QCoro::Task<bool> isReachable() = 0;

    // The installed check; null when none is. The check lives for the process (or
    // until a test removes it).
    static ConnectivityCheck *installed();
    static void install(ConnectivityCheck *check);
};

// Asks the installed check; false when none is installed.
QCoro::Task<bool> checkConnectivity();

}  // namespace vorna
