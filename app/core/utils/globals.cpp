/*
 * Keeps the process's one NavigatorKey, built on the first call.
 */
#include "globals.h"

namespace vorna {

NavigatorKey &appNavigator()
{
    static NavigatorKey key;
    return key;
}

}  // namespace vorna
