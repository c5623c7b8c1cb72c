/*
 * Holds one flag in a function-local static, built at the first call.
 */
#include "pending_easy_order.h"

namespace vorna {

ValueNotifier<bool> &pendingEasyOrder()
{
    static ValueNotifier<bool> pending(false);
    return pending;
}

}  // namespace vorna
