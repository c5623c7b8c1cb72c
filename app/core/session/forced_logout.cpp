/*
 * Ends the legacy session in a fixed order, with the push clean-up first, while the tokens are
 * still stored. Only that step may throw without stopping the rest.
 */
#include "forced_logout.h"

#include "core/bloc/session_scope.h"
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
    const InterfaceSteps &steps = interfaceSteps();
    endSession(appNavigator().currentContext());
    if (steps.forgetImpersonation)
        steps.forgetImpersonation();
    // Asked for again after endSession rather than kept from before it, so the page opens on the
    // navigator that is current now.
    if (QWidget *navigator = appNavigator().currentContext(); navigator && steps.openSignIn)
        steps.openSignIn(navigator);
}

}  // namespace vorna
