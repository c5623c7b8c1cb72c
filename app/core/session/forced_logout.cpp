#include "forced_logout.h"

#include "core/navigation/navigator_key.h"
#include "core/notifications/push_logout.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"

namespace vorna {

ForcedLogout::InterfaceSteps &ForcedLogout::interfaceSteps()
{
    static InterfaceSteps steps;
    return steps;
}

QCoro::Task<void> ForcedLogout::run()
{
    try {
        co_await pushLogout();
    } catch (...) {
        // The device's companions keep their data; the session still ends.
    }
    co_await secureStorage().clearTokens();
    GetSetStorage().clear();
    InterfaceSteps &steps = interfaceSteps();
    if (QWidget *navigator = appNavigator().currentContext()) {
        for (const auto &reset : steps.resetHolders) {
            try {
                if (reset)
                    reset(navigator);
            } catch (...) {
                // A holder that cannot be found or reset does not stop the others.
            }
        }
    }
    if (QWidget *navigator = appNavigator().currentContext(); navigator && steps.openSignIn)
        steps.openSignIn(navigator);
}

}  // namespace vorna
