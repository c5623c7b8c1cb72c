/*
 * Hands the asset bundle's roots to the network stack, either at once or on a worker thread. The
 * deferred path closes the connection gate before it asks the caller's scheduler, so requests made
 * in between wait as well.
 */
#include "trusted_roots_io.h"

#include "network_stack.h"

#include "core/utils/background_pool.h"
#include "core/utils/connection_gate.h"

#include <vorna/engine/app_host.h>

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace vorna {

bool installTrustedRoots(const QString &bundleDirectory)
{
    NetworkStack *stack = networkStack();
    return stack && stack->installTrustedRoots(bundleDirectory);
}

void startInstallingTrustedRoots(const std::function<void(std::function<void()> read)> &schedule)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    auto promise = std::make_shared<QPromise<void>>();
    holdConnectionsUntil(promise->future());
    promise->start();
    schedule([promise, bundle = engine::assetBundlePath()] {
        // The stack's library loads here, on the event loop's thread; the roots are read on
        // a worker.
        NetworkStack *stack = networkStack();
        backgroundPool().start([promise, bundle, stack] {
            if (stack)
                stack->installTrustedRoots(bundle);
            // Finished even when there is no stack or the roots could not go in; otherwise held
            // connections would wait for good.
            promise->finish();
        });
    });
}

}  // namespace vorna
