#include "route_table.h"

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
    return route == m_routes.end() ? nullptr : &route->second;
}

RouteTable &RouteTable::instance()
{
    static RouteTable table;
    return table;
}

}  // namespace vorna
