#include "core/notifications/watch_bridge.h"

namespace vorna {

QCoro::Task<void> WatchBridge::clearSession()
{
    co_return;
}

}  // namespace vorna
