/*
 * Opens a link by trying one or more launch modes in order until one succeeds. The two public
 * methods only choose the list of modes; the shared loop does the work and, when no mode opened
 * the link, shows a single error snack that includes the address.
 */
#include "core/openers/url_launcher.h"

#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QPointer>
#include <QWidget>

namespace vorna {

QCoro::Task<bool> UrlLauncher::open(QWidget *context, QString url, LinkScope scope)
{
    return launch(context, std::move(url), {LaunchMode::platformDefault}, std::move(scope));
}

QCoro::Task<bool> UrlLauncher::openInAppBrowser(QWidget *context, QString url, LinkScope scope)
{
    return launch(context, std::move(url),
                  {LaunchMode::inAppBrowserView, LaunchMode::externalApplication},
                  std::move(scope));
}

QCoro::Task<bool> UrlLauncher::launch(QWidget *context, QString url, QList<LaunchMode> modes,
                                      LinkScope scope)
{
    // The widget can go away during the awaits; the result is then still false, only without a
    // snack.
    const QPointer<QWidget> screen(context);
    for (const LaunchMode mode : std::as_const(modes)) {
        bool opened = false;
        try {
            // url and scope are copied, not moved, because a later mode needs both and the snack
            // shows url.
            opened = co_await launchLink(url, mode, scope);
        } catch (...) {
            // This mode cannot open it (a browser view opens only web pages): try the next.
        }
        if (opened)
            co_return true;
    }
    if (screen)
        showSnack(screen, l10n::couldNotLaunch(screen) + u' ' + url, SnackType::error);
    co_return false;
}

}  // namespace vorna
