/*
 * Counts session expiries in one process-wide value, so that every raise gives listeners a new
 * number.
 */
#include "session_expired_notifier.h"

namespace vorna {

int SessionExpiredNotifier::notify()
{
    const int previous = value();
    setValue(previous + 1);
    return previous;
}

SessionExpiredNotifier &sessionExpiredNotifier()
{
    static SessionExpiredNotifier notifier;
    return notifier;
}

}  // namespace vorna
