/*
 * Lets plain callbacks such as button handlers start navigation that is asynchronous underneath.
 * Each public function launches a coroutine that ties its wait to the page through Owner and
 * discards the result.
 */
#include "sign_in_navigation.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/url_launcher.h"

#include <QWidget>

namespace vorna {

namespace {

QCoro::Task<void> pushAbove(QWidget *page, RouteRequest request)
{
    const Owner owner(page);
    VornaNavigator *navigator = VornaNavigator::of(page);
    // A page outside any navigator opens nothing.
    if (!navigator)
        co_return;
    QCoro::Task<std::any> pushed =
        navigator->push(std::move(request.location), std::move(request.extra));
    co_await owner.call(std::move(pushed));
}

// The url is held by value, since the caller has returned by the time the wait ends.
QCoro::Task<void> openInBrowser(QWidget *page, QString url)
{
    const Owner owner(page);
    UrlLauncher launcher;
    QCoro::Task<bool> opened = launcher.openInAppBrowser(page, std::move(url));
    co_await owner.call(std::move(opened));
}

}  // namespace

void openOnTop(QWidget *page, RouteRequest request)
{
    launch(pushAbove(page, std::move(request)));
}

void openWebPage(QWidget *page, QString url)
{
    launch(openInBrowser(page, std::move(url)));
}

}  // namespace vorna
