#pragma once

#include <QString>

#include <functional>

namespace vorna {

// Trusts the extra roots of the asset bundle's "certs" folder (ISRG Root X1 and X2) beside
// the system's in every TLS connection of the process (the default TLS configuration). Once
// they are in, later calls do nothing; without them the system's roots alone stay in force.
// Returns whether the extra roots are trusted. On the event loop's thread: it loads the
// network stack's library.
bool installTrustedRoots(const QString &bundleDirectory);

// Installs them as installTrustedRoots() does, on a worker thread that starts when
// `schedule` runs the function it is given: reading the system's roots takes a core for a
// while, which the first screen should have. Connections wait from this call until the
// roots are in (connectionsReady). Later calls do nothing.
void startInstallingTrustedRoots(const std::function<void(std::function<void()> read)> &schedule);

}  // namespace vorna
