#pragma once

#include "core/bloc/value_notifier.h"

namespace vorna {

// Raised by the REST client when a session can no longer be renewed. Listeners compare
// the value with the last one they handled, so each increment is handled once.
class SessionExpiredNotifier final : public ValueNotifier<int>
{
public:
    SessionExpiredNotifier()
        : ValueNotifier<int>(0)
    {}

    // Adds one and notifies; returns the value before the increment.
    int notify();
};

// The process-wide notifier, made on first use.
SessionExpiredNotifier &sessionExpiredNotifier();

}  // namespace vorna
