#pragma once

#include "core/bloc/value_notifier.h"

namespace vorna {

// Tells open order screens that an order changed, so that they reload: every notify()
// raises tick by one, and listeners react to each change, in the order they attached.
class OrderChangeSignal final
{
public:
    static ValueNotifier<int> &tick();
    static void notify();
};

}  // namespace vorna
