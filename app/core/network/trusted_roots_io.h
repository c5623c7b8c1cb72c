#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>

namespace vorna {

// ISRG Root X1 and X2 from the asset bundle's "certs" folder; empty unless both are there
// and readable.
QList<QSslCertificate> extraTrustedRoots(const QString &bundleDirectory);

// Trusts the extra roots beside the system's in every TLS connection of the process (the
// default TLS configuration). Once they are in, later calls do nothing; without them the
// system's roots alone stay in force. Returns whether the extra roots are trusted.
bool installTrustedRoots(const QString &bundleDirectory);
// With the running engine's asset bundle.
bool installTrustedRoots();

// Installs them as installTrustedRoots() does, on a worker thread that starts when
// `schedule` runs the function it is given: reading the system's roots takes a core for a
// while, which the first screen should have. Connections wait from this call until the
// roots are in (connectionsReady). Later calls do nothing.
void startInstallingTrustedRoots(const std::function<void(std::function<void()> read)> &schedule);

}  // namespace vorna
