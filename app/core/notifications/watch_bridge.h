#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// The watch companion. It has no desktop side: every call completes without effect.
struct WatchStatus final
{
    bool supported = false;
};

class WatchBridge final
{
public:
    // Whether this device can link a watch: never on the desktop.
    static QCoro::Task<WatchStatus> status();
    static QCoro::Task<void> clearSession();
};

}  // namespace vorna
