#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace vorna {

class VornaNavigator;

// The route table's navigator observer: a route that replaces others and a pop report the
// screen that shows (a screen view and a "nav" breadcrumb); pushes are not reported.
class AnalyticsRouteObserver final : public QObject
{
    Q_OBJECT

public:
    // Observes navigator for as long as it lives.
    explicit AnalyticsRouteObserver(VornaNavigator *navigator);

    // Each answers the screen name it reported, none when it reported nothing.
    std::optional<QString> didReplace(const QString &newRoute);
    // visible: the route that shows now, none when unknown (the popped one is then used).
    std::optional<QString> didPop(const QString &popped, const std::optional<QString> &visible);

    // The route's name up to its first "?"; none when that is empty.
    static std::optional<QString> screenNameFromRoute(const QString &name);
    // "nav " followed by the action, a space and the name.
    static QString breadcrumbText(const QString &action, const QString &name);

private:
    static std::optional<QString> report(const char *action, std::optional<QString> name);
};

}  // namespace vorna
