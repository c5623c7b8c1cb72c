#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// The watch companion. It has no desktop side: every call completes without effect.
class WatchBridge final
{
public:
    static QCoro::Task<void> clearSession();
};

}  // namespace vorna
