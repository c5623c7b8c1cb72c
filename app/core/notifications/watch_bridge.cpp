/*
 * Neither call waits for anything; status answers with the default value, which is unsupported.
 */
#include "core/notifications/watch_bridge.h"

namespace vorna {

QCoro::Task<WatchStatus> WatchBridge::status()
{
    co_return WatchStatus{};
}

QCoro::Task<void> WatchBridge::clearSession()
{
    co_return;
}

}  // namespace vorna
