#pragma once

#include <QFuture>

namespace vorna {

// What the process's connections wait for before they open: at launch, the TLS roots
// being read off the UI thread. Finished at once when nothing holds them.
QFuture<void> connectionsReady();

// Connections opened from now on wait until ready has finished.
void holdConnectionsUntil(QFuture<void> ready);

}  // namespace vorna
