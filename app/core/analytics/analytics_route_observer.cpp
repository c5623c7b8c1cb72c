/*
 * Turns the navigator's signals into screen views and crash breadcrumbs. Both handlers reduce the
 * route to a screen name and meet in report, which does nothing without a name. The navigator is
 * also the QObject parent, so the observer is destroyed with it.
 */
#include "analytics_route_observer.h"

#include "analytics_helper.h"

#include "core/bloc/owner.h"
#include "core/navigation/vorna_navigator.h"
#include "core/patch/crash_reporting.h"

namespace vorna {

AnalyticsRouteObserver::AnalyticsRouteObserver(VornaNavigator *navigator)
    : QObject(navigator)
{
    connect(navigator, &VornaNavigator::replaced, this, &AnalyticsRouteObserver::didReplace);
    connect(navigator, &VornaNavigator::popped, this,
            [this](const QString &popped, const QString &visible) { didPop(popped, visible); });
}

std::optional<QString> AnalyticsRouteObserver::screenNameFromRoute(const QString &name)
{
    // "/orders?id=5" gives "/orders"; "?id=5" leaves nothing and so gives none.
    const QString screen = name.section(u'?', 0, 0);
    if (screen.isEmpty())
        return std::nullopt;
    return screen;
}

QString AnalyticsRouteObserver::breadcrumbText(const QString &action, const QString &name)
{
    return QStringLiteral("nav ") + action + u' ' + name;
}

std::optional<QString> AnalyticsRouteObserver::report(const char *action,
                                                      std::optional<QString> name)
{
    if (!name)
        return std::nullopt;
    // The screen view is launched without waiting, so navigation is not held up by it.
    launch(AnalyticsHelper::logScreenView(*name));
    crashBreadcrumb(breadcrumbText(QString::fromLatin1(action), *name));
    return name;
}

std::optional<QString> AnalyticsRouteObserver::didReplace(const QString &newRoute)
{
    return report("replace", screenNameFromRoute(newRoute));
}

std::optional<QString> AnalyticsRouteObserver::didPop(const QString &popped,
                                                      const std::optional<QString> &visible)
{
    // The popped route stands in only when visible is absent; a visible route that is present but
    // empty reports nothing.
    return report("pop", screenNameFromRoute(visible.value_or(popped)));
}

}  // namespace vorna
