#pragma once

#include <QString>
#include <QUrlQuery>

#include <any>
#include <functional>
#include <map>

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

// The routes of the application: "/" followed by a page's class name, each with the
// builder of its page. Features add their routes from their routes files; the navigator
// looks them up.
class RouteTable final
{
public:
    // Builds the page of a route as a child of parent (the navigator), so that the page can
    // read what is provided above it while it is made.
    using Builder = std::function<QWidget *(const RouteState &state, QWidget *parent)>;

    // Replaces an earlier route of the same path.
    void add(const QString &path, Builder builder);
    bool contains(const QString &path) const;
    // The builder of path; null when no route matches.
    const Builder *find(const QString &path) const;

    // The route table of the process, made on first use.
    static RouteTable &instance();

private:
    std::map<QString, Builder> m_routes;
};

}  // namespace vorna
