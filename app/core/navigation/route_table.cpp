/*
 * Maps paths to page builders and follows redirects until a location settles. Resolving and
 * building are separate: resolve() does not check that a builder exists, so its caller still has
 * to handle null from find(). Builders are matched by exact path; only redirects may contain
 * ":name" segments.
 */
#include "route_table.h"

#include "restart_from_splash.h"

#include <QUrl>

namespace vorna {

void RouteTable::add(const QString &path, Builder builder)
{
    m_routes[path] = std::move(builder);
}

bool RouteTable::contains(const QString &path) const
{
    return m_routes.contains(path);
}

const RouteTable::Builder *RouteTable::find(const QString &path) const
{
    const auto route = m_routes.find(path);
    // Map nodes do not move, so the pointer survives later additions, though add() on the same
    // path replaces the builder behind it.
    return route == m_routes.end() ? nullptr : &route->second;
}

void RouteTable::addRedirect(const QString &path, Redirect redirect)
{
    m_redirects[path] = std::move(redirect);
}

const RouteTable::Redirect *RouteTable::findRedirect(const QString &path) const
{
    if (const auto exact = m_redirects.find(path); exact != m_redirects.end())
        return &exact->second;
    const QStringList segments = path.split(u'/');
    for (const auto &[pattern, redirect] : m_redirects) {
        const QStringList wanted = pattern.split(u'/');
        // Split on "/", both "/o/:id" and "/o/7f3a" give three parts, the first empty. Patterns
        // are tried in the map's key order, not in the order they were added.
        if (wanted.size() != segments.size() || !pattern.contains(QLatin1String("/:")))
            continue;
        bool matches = true;
        for (qsizetype i = 0; i < wanted.size() && matches; ++i) {
            // "/o/" has an empty last part, so it does not match "/o/:id".
            matches =
                wanted[i].startsWith(u':') ? !segments[i].isEmpty() : wanted[i] == segments[i];
        }
        if (matches)
            return &redirect;
    }
    return nullptr;
}

std::optional<RouteTable::Resolved> RouteTable::resolve(const QString &location,
                                                        std::any extra) const
{
    Resolved resolved{.location = location, .state = {}};
    for (int redirects = 0;; ++redirects) {
        const QUrl url(resolved.location);
        resolved.state = RouteState{.path = url.path(), .query = QUrlQuery(url), .extra = extra};
        std::optional<QString> next;
        if (m_topRedirect)
            next = m_topRedirect(resolved.state);
        // Skipped in a round that the top redirect has already answered; its new location is then
        // checked from the start.
        if (!next) {
            if (const Redirect *route = findRedirect(resolved.state.path))
                next = (*route)(resolved.state);
        }
        if (!next)
            return resolved;
        // With the limit at 5, five redirects are followed and a sixth gives none.
        if (redirects == kRedirectLimit)
            return std::nullopt;
        resolved.location = *next;
        // The next round copies extra into the state, so clearing it here keeps it from reaching
        // another route's builder.
        extra.reset();
    }
}

QWidget *makeRestartFromSplash(QWidget *parent)
{
    return new RestartFromSplash(parent);
}

RouteTable &RouteTable::instance()
{
    static RouteTable table;
    return table;
}

}  // namespace vorna
