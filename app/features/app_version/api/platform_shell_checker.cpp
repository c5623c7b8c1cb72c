/*
 * Decides at launch whether the app may go on, and shows what stops or interrupts it. check()
 * waits for the configuration and tests maintenance, then the oldest allowed version, then the
 * newest one; the first two end the launch, the third does not. What it decides is shown through
 * afterFrame(), so check() goes on before the page or dialog appears. g_launchMarked lets the gate
 * run once per process until clearLaunchMark(), which the maintenance page calls before
 * goOnward().
 */
#include "platform_shell_checker.h"

#include "features/app_version/presentation/update_dialog.h"

#include "features/app_version/domain/version_compare.h"

#include "core/bloc/owner.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/link_scope.h"
#include "core/utils/get_set_storage.h"
#include "features/app_version/api/app_version_routes.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace vorna {

namespace {

// Set by check() and cleared by clearLaunchMark(); held in memory only, so a new process starts
// unmarked.
bool g_launchMarked = false;

// After the frame being built, on the root navigator when it is still mounted.
void afterFrame(std::function<void(VornaNavigator &navigator)> show)
{
    // The zero timer fires on a later pass of the event loop. The navigator is looked up then, not
    // now, because it may be gone by that time; show is not called in that case.
    QTimer::singleShot(0, QCoreApplication::instance(), [show = std::move(show)] {
        if (auto *navigator = appNavigator().currentState<VornaNavigator>())
            show(*navigator);
    });
}

}  // namespace

QCoro::Task<bool> PlatformShellChecker::check(PendingPlatformConfig pending)
{
    if (g_launchMarked)
        co_return false;
    // Marked before the co_await: a second call made while the first still waits returns false at
    // once and cannot show the same dialog twice.
    g_launchMarked = true;
    const std::optional<PlatformShellConfigModel> config =
        co_await PlatformConfigRepository::wait(std::move(pending));
    // No configuration means no verdict: the launch goes on, so a failed or slow fetch does not
    // lock the user out.
    if (!config)
        co_return false;
    if (config->maintenanceMode) {
        showMaintenance();
        co_return true;
    }
    const PlatformVersion &windows = config->appVersion.windows;
    const QString appVersion = QCoreApplication::applicationVersion();
    // With 2.0.27 running and minVersion 2.1.0 the update is forced; an equal version passes, and
    // so does a missing minVersion.
    if (windows.minVersion && isVersionLessThan(appVersion, *windows.minVersion)) {
        showForcedUpdate(windows.storeUrl);
        co_return true;
    }
    // The dismissed version is matched as text, not by number: after 2.1.0 was put off on a 2.0.27
    // build, 2.1.1 is offered, and so is 2.1.0+5.
    if (!windows.version.isEmpty() && isVersionLessThan(appVersion, windows.version) &&
        GetSetStorage().getDismissedUpdateVersion() != windows.version)
        showOptionalUpdate(windows.storeUrl, windows.version);
    co_return false;
}

void PlatformShellChecker::goOnward(QWidget *page, bool signedIn)
{
    // Callers get here after awaiting, and the page may have been replaced meanwhile; navigating
    // then would pull the user off the newer page.
    VornaNavigator *navigator = VornaNavigator::of(page);
    if (!navigator || navigator->currentPage() != page)
        return;
    if (signedIn)
        navigator->go(kNavBottomRoute);
    else
        navigator->go(kLanguageRoute, false);
}

void PlatformShellChecker::clearLaunchMark()
{
    g_launchMarked = false;
}

QCoro::Task<void> PlatformShellChecker::openStore(QString storeUrl)
{
    // Read leniently, opened only where an update is got.
    const QUrl url(storeUrl.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        co_return;
    // Both forms of failure, a false result and a std::exception, end as a warning in the log, so
    // the caller sees no difference.
    try {
        const bool opened = co_await launchLink(url.toString(), LaunchMode::externalApplication,
                                                LinkScope::storePage());
        if (!opened)
            qWarning("the store page did not open");
    } catch (const std::exception &error) {
        qWarning("the store page did not open: %s", error.what());
    }
}

void PlatformShellChecker::showMaintenance()
{
    afterFrame([](VornaNavigator &navigator) { navigator.go(kMaintenanceRoute); });
}

void PlatformShellChecker::showForcedUpdate(QString storeUrl)
{
    // storeUrl is captured by value because the callbacks run after this method has returned. The
    // action does not close the dialog, and dismissible = false shuts out Escape and outside
    // clicks, so it stays up after the store is opened.
    afterFrame([storeUrl](VornaNavigator &navigator) {
        UpdateDialog::open(
            &navigator,
            {.title = l10n::updateRequired(&navigator),
             .message = l10n::updateRequiredMessage(&navigator),
             .actions = {{.label = l10n::updateNow(&navigator),
                          .onPressed =
                              [storeUrl](UpdateDialog &) { launch(openStore(storeUrl)); }}},
             .dismissible = false});
    });
}

void PlatformShellChecker::showOptionalUpdate(QString storeUrl, QString version)
{
    afterFrame([storeUrl, version](VornaNavigator &navigator) {
        UpdateDialog::open(&navigator,
                           {.title = l10n::updateAvailable(&navigator),
                            .message = l10n::updateAvailableMessage(&navigator),
                            .actions = {{.label = l10n::later(&navigator),
                                         .variant = CusButtonVariant::secondary,
                                         .onPressed =
                                             [version](UpdateDialog &dialog) {
                                                 // Only this button records the version; Escape or a
                                                 // click outside closes the dialog without it, so the
                                                 // offer can return at the next launch.
                                                 GetSetStorage().setDismissedUpdateVersion(version);
                                                 dialog.closeDialog();
                                             }},
                                        {.label = l10n::updateNow(&navigator),
                                         .onPressed =
                                             [storeUrl](UpdateDialog &dialog) {
                                                 dialog.closeDialog();
                                                 launch(openStore(storeUrl));
                                             }}},
                            .dismissible = true});
    });
}

}  // namespace vorna
