#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace vorna {

// ISRG Root X1 and X2 from the asset bundle's "certs" folder; empty unless both are there
// and readable.
QList<QSslCertificate> extraTrustedRoots(const QString &bundleDirectory);

// Trusts the extra roots beside the system's in every TLS connection of the process (the
// default TLS configuration). Once they are in, later calls do nothing; without them the
// system's roots alone stay in force. Returns whether the extra roots are trusted. On any
// thread; a second caller waits for the first.
bool trustExtraRoots(const QString &bundleDirectory);

}  // namespace vorna
