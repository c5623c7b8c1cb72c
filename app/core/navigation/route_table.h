#pragma once

#include "route.h"

#include <QString>
#include <QUrlQuery>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

class QWidget;

namespace vorna {

// What a route builds its page from: the location's path and query, and the extra value
// that the caller passed beside the location (empty when none).
struct RouteState final
{
    QString path;
    QUrlQuery query;
    std::any extra;

    // The extra as a T, or fallback when there is none or it is of another type.
    template <typename T> T extraOr(T fallback) const
    {
        if (const T *value = std::any_cast<T>(&extra))
            return *value;
        return fallback;
    }
};

// A page that stays when the stack is replaced by a location of its own path (the tab
// shell): it takes the new location's state instead of being built again, and the pages
// above it close. retainFor answers false when the page must be built anew.
class RetainedPage
{
public:
    virtual ~RetainedPage() = default;
    virtual bool retainFor(const RouteState &state) = 0;
};

// A blank page that goes to "/" after its first frame: what a route shows when its extra
// is of the wrong type.
QWidget *makeRestartFromSplash(QWidget *parent);

// build applied to the route's extra when it is a T; otherwise the restart page.
template <typename T, typename Build>
QWidget *withExtra(const RouteState &state, QWidget *parent, Build build)
{
    if (const T *value = std::any_cast<T>(&state.extra))
        return build(*value);
    return makeRestartFromSplash(parent);
}

namespace route_detail {

template <typename T> inline constexpr bool kIsOptional = false;
template <typename T> inline constexpr bool kIsOptional<std::optional<T>> = true;

}  // namespace route_detail

// The extra of a route as the table carries it: empty for a std::nullopt.
template <typename Given> std::any routeExtra(Given &&extra)
{
    using Value = std::decay_t<Given>;
    if constexpr (std::is_same_v<Value, NoExtra>)
        return {};
    else if constexpr (route_detail::kIsOptional<Value>)
        return extra ? std::any(*std::forward<Given>(extra)) : std::any();
    else
        return std::any(std::forward<Given>(extra));
}

// A location with an extra checked against its route, for the helpers that open a route for
// a caller (without waiting for its result, or from elsewhere).
struct RouteRequest final
{
    template <typename Extra, typename Result, ExtraFor<Extra> Given>
    RouteRequest(const Route<Extra, Result> &route, Given &&given)
        : location(route.path())
        , extra(routeExtra(std::forward<Given>(given)))
    {}
    template <typename Extra, typename Result>
    requires kExtraMayBeAbsent<Extra>
    RouteRequest(const Route<Extra, Result> &route)  // NOLINT(google-explicit-constructor)
        : location(route.path())
    {}
    // A location that comes from outside (a link).
    explicit RouteRequest(QString outside)
        : location(std::move(outside))
    {}

    // The same with query ("?key=value…", encoded) after the route's path.
    RouteRequest withQuery(const QString &query) &&
    {
        location += query;
        return std::move(*this);
    }

    QString location;
    std::any extra;
};

// The routes of the application: "/" followed by a page's class name, each with the
// builder of its page. Features add their routes from their routes files; the navigator
// looks them up.
class RouteTable final
{
public:
    // Builds the page of a route as a child of parent (the navigator), so that the page can
    // read what is provided above it while it is made.
    using Builder = std::function<QWidget *(const RouteState &state, QWidget *parent)>;
    // A new location for the navigation, or none to build the route as asked.
    using Redirect = std::function<std::optional<QString>(const RouteState &state)>;

    // Redirects in a row for one navigation before it ends on the error page.
    static constexpr int kRedirectLimit = 5;

    // Where a navigation lands: the location and extra after every redirect, or none when
    // the redirects went on past the limit.
    struct Resolved
    {
        QString location;
        RouteState state;
    };

    // Replaces an earlier route of the same path.
    void add(const QString &path, Builder builder);
    // The page of route, built by build from the route's typed extra and the parent, with the
    // route's state before the parent where build takes it:
    // - NoExtra: build(parent) or build(state, parent);
    // - std::optional<T>: build(extra, …), none when the extra is absent or not a T;
    // - any other T: build(const T &, …); the restart page when the extra is not a T.
    template <typename Extra, typename Result, typename Build>
    void add(const Route<Extra, Result> &route, Build build)
    {
        add(route.path(), [build = std::move(build)](const RouteState &state, QWidget *parent) {
            return buildPage<Extra>(build, state, parent);
        });
    }
    bool contains(const QString &path) const;
    // The builder of path; null when no route matches.
    const Builder *find(const QString &path) const;

    // A route whose page is another location (an alias or a link-only path). A segment of
    // path written ":name" matches any one segment ("/o/:id" matches "/o/7f3a").
    void addRedirect(const QString &path, Redirect redirect);
    template <typename Extra, typename Result>
    void addRedirect(const Route<Extra, Result> &route, Redirect redirect)
    {
        addRedirect(route.path(), std::move(redirect));
    }
    // Runs on every navigation before the route's own redirect.
    void setTopRedirect(Redirect redirect) { m_topRedirect = std::move(redirect); }

    // Follows the top-level and route redirects from location; a redirected navigation
    // keeps no extra. None after more than kRedirectLimit redirects.
    std::optional<Resolved> resolve(const QString &location, std::any extra) const;

    // The route table of the process, made on first use.
    static RouteTable &instance();

private:
    template <typename Build, typename... Extra>
    static QWidget *invoke(const Build &build, const RouteState &state, QWidget *parent,
                           const Extra &...extra)
    {
        if constexpr (std::is_invocable_v<const Build &, const Extra &..., QWidget *>)
            return build(extra..., parent);
        else
            return build(extra..., state, parent);
    }

    template <typename Extra, typename Build>
    static QWidget *buildPage(const Build &build, const RouteState &state, QWidget *parent)
    {
        if constexpr (std::is_same_v<Extra, NoExtra>) {
            return invoke(build, state, parent);
        } else if constexpr (kExtraMayBeAbsent<Extra>) {
            Extra extra;
            if (const auto *value = std::any_cast<ExtraValueOf<Extra>>(&state.extra))
                extra = *value;
            return invoke(build, state, parent, extra);
        } else {
            return withExtra<Extra>(state, parent, [&](const Extra &extra) {
                return invoke(build, state, parent, extra);
            });
        }
    }

    const Redirect *findRedirect(const QString &path) const;

    std::map<QString, Builder> m_routes;
    std::map<QString, Redirect> m_redirects;
    Redirect m_topRedirect;
};

}  // namespace vorna
