/*
 * A function-local static holds the signal, so every caller shares it.
 */
#include "order_change_signal.h"

namespace vorna {

OrderChangeSignal &orderChangeSignal()
{
    static OrderChangeSignal signal;
    return signal;
}

}  // namespace vorna
