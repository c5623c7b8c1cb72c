#pragma once

#include <QString>
#include <QUrlQuery>

#include <any>
#include <functional>
#include <map>
#include <optional>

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
    bool contains(const QString &path) const;
    // The builder of path; null when no route matches.
    const Builder *find(const QString &path) const;

    // A route whose page is another location (an alias or a link-only path). A segment of
    // path written ":name" matches any one segment ("/o/:id" matches "/o/7f3a").
    void addRedirect(const QString &path, Redirect redirect);
    // Runs on every navigation before the route's own redirect.
    void setTopRedirect(Redirect redirect) { m_topRedirect = std::move(redirect); }

    // Follows the top-level and route redirects from location; a redirected navigation
    // keeps no extra. None after more than kRedirectLimit redirects.
    std::optional<Resolved> resolve(const QString &location, std::any extra) const;

    // The route table of the process, made on first use.
    static RouteTable &instance();

private:
    const Redirect *findRedirect(const QString &path) const;

    std::map<QString, Builder> m_routes;
    std::map<QString, Redirect> m_redirects;
    Redirect m_topRedirect;
};

}  // namespace vorna
