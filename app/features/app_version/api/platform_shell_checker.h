#pragma once

#include "features/app_version/api/platform_config_repository.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// The gate the splash page runs once per launch: the maintenance page, a forced update or
// an optional one, from the public configuration that the caller started fetching.
class PlatformShellChecker final
{
public:
    // True when the launch stops here: the maintenance page or the forced-update dialog
    // takes over after the current frame. False to go on (an optional-update dialog may
    // still appear); at once, without waiting, when the gate already ran in this process.
    static QCoro::Task<bool> check(PendingPlatformConfig pending);

    // Lets the gate run again; the maintenance page clears it when maintenance is over.
    static void clearLaunchMark();

    // Leaves a page the gate let through: the language page without a session, the shell
    // with one; nothing when the page is no longer the navigator's current one.
    static void goOnward(QWidget *page, bool signedIn);

    // Opens an https store address in an outside application; anything else does nothing.
    static QCoro::Task<void> openStore(QString storeUrl);

private:
    static void showMaintenance();
    static void showForcedUpdate(QString storeUrl);
    static void showOptionalUpdate(QString storeUrl, QString version);
};

}  // namespace vorna
