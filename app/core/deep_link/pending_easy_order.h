#pragma once

#include "core/bloc/value_notifier.h"

namespace vorna {

// Set by a reorder link; the customer's home clears it once ready and starts its easy
// order. False at start.
ValueNotifier<bool> &pendingEasyOrder();

}  // namespace vorna
