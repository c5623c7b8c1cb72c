/*
 * Holds one process-wide counter, created at 0 on first use, whose rise is the signal.
 */
#include "order_change_signal.h"

namespace vorna {

ValueNotifier<int> &OrderChangeSignal::tick()
{
    static ValueNotifier<int> value(0);
    return value;
}

void OrderChangeSignal::notify()
{
    tick().setValue(tick().value() + 1);
}

}  // namespace vorna
