#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// A cache of answers that belong to the signed-in session (the REST client's memory
// cache, the HTTP disk cache). It registers with the secure store, which empties it
// whenever the session ends locally. clear() must not throw.
class SessionCache
{
public:
    virtual ~SessionCache() = default;
    virtual QCoro::Task<void> clear() = 0;
};

}  // namespace vorna
