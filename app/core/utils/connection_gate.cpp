/*
 * Hands out the future that was set to hold connections, or an already finished one when none was
 * set, so waiting needs no special case.
 */
#include "connection_gate.h"

#include <QPromise>

#include <optional>

namespace vorna {

namespace {

std::optional<QFuture<void>> &held()
{
    static std::optional<QFuture<void>> ready;
    return ready;
}

}  // namespace

QFuture<void> connectionsReady()
{
    if (held())
        return *held();
    QPromise<void> done;
    done.start();
    done.finish();
    return done.future();
}

void holdConnectionsUntil(QFuture<void> ready)
{
    held() = std::move(ready);
}

}  // namespace vorna
