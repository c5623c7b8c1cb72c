/*
 * Holds the single root key, shared by every caller of appNavigator.
 */
#include "navigator_key.h"

namespace vorna {

NavigatorKey &appNavigator()
{
    static NavigatorKey key;
    return key;
}

}  // namespace vorna
