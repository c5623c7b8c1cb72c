#pragma once

#include "route_table.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QStackedLayout;

namespace vorna {

class RouteResult;

// A stack of pages built from the route table: the top page is shown, the others wait
// below it with their state. go replaces the stack, push opens a page above the current
// one and completes with the value it is popped with. A location that no route matches
// shows an error page instead.
class VornaNavigator final : public QWidget
{
    Q_OBJECT

public:
    explicit VornaNavigator(const RouteTable &routes = RouteTable::instance(),
                            QWidget *parent = nullptr);
    ~VornaNavigator() override;

    // The stack becomes the one page of location; a RetainedPage at the bottom of the stack
    // whose path it is stays and takes the location. Locations are for paths with a query
    // and those that come from outside (links); the routes the code opens are descriptors.
    void go(QString location, std::any extra = {});
    template <typename Extra, typename Result, ExtraFor<Extra> Given>
    void go(const Route<Extra, Result> &route, Given &&extra)
    {
        go(route.path(), routeExtra(std::forward<Given>(extra)));
    }
    template <typename Extra, typename Result>
    requires kExtraMayBeAbsent<Extra>
    void go(const Route<Extra, Result> &route) { go(route.path()); }
    // Opens the page of location above the current one; completes with the value it is
    // popped with (empty when popped without one, or when the stack is replaced).
    QCoro::Task<std::any> push(QString location, std::any extra = {});
    // The same for route, with an extra of its type; completes with the route's result.
    template <typename Extra, typename Result, ExtraFor<Extra> Given>
    QCoro::Task<PushResult<Result>> push(const Route<Extra, Result> &route, Given &&extra)
    {
        return resultOf<Result>(push(route.path(), routeExtra(std::forward<Given>(extra))));
    }
    template <typename Extra, typename Result>
    requires kExtraMayBeAbsent<Extra> QCoro::Task<PushResult<Result>>
    push(const Route<Extra, Result> &route)
    {
        return resultOf<Result>(push(route.path()));
    }
    // The top page becomes the page of location; the one below stays.
    void replace(QString location, std::any extra = {});
    template <typename Extra, typename Result, ExtraFor<Extra> Given>
    void replace(const Route<Extra, Result> &route, Given &&extra)
    {
        replace(route.path(), routeExtra(std::forward<Given>(extra)));
    }
    template <typename Extra, typename Result>
    requires kExtraMayBeAbsent<Extra>
    void replace(const Route<Extra, Result> &route) { replace(route.path()); }
    // Closes the top page; does nothing when it is the only page.
    void pop() { popWith({}); }
    // Closes the top page, the page of route, with result, of the route's result type.
    template <typename Extra, typename Result, typename Given>
    requires std::is_same_v<std::decay_t<Given>, Result>
    void pop(const Route<Extra, Result> &, Given &&result)
    {
        popWith(std::any(std::forward<Given>(result)));
    }
    // The user's back (Alt+Left, the mouse's back button, a page's own back): pops unless
    // the top page blocks it. Escape is not a back: it closes sheets, never pages. A back
    // on the last page goes on to the widgets around the navigator (a tab's stack inside
    // the shell).
    void back();
    // The page takes the back action away from the user (the maintenance page).
    static void blockBack(QWidget *page);
    static bool blocksBack(const QWidget *page);
    // While onBack is set, the user's back on page runs it instead of popping: the page
    // closes itself once it lets the user go (a form with unsaved changes asks first). An
    // empty onBack lifts the guard.
    static void guardBack(QWidget *page, std::function<void()> onBack);

    bool canPop() const { return m_entries.size() > 1; }
    const RouteTable &routes() const { return m_routes; }
    int depth() const { return int(m_entries.size()); }
    QWidget *currentPage() const;
    // The locations of the stack, bottom first.
    QStringList locations() const;
    // The pages of the stack, bottom first.
    QList<QWidget *> pages() const;

    // The navigator that context lies in; null when none.
    static VornaNavigator *of(const QWidget *context);
    // The outermost navigator that context lies in, the one a go to a place of the whole
    // application replaces (a page inside a tab of the shell lies in the tab's navigator
    // too); null when none.
    static VornaNavigator *rootOf(const QWidget *context);

protected:
    bool event(QEvent *event) override;

signals:
    // The page on top changed.
    void changed();
    // go or replace put location on top in place of what was there.
    void replaced(const QString &location);
    // pop closed the top page; visible is the location that shows now.
    void popped(const QString &location, const QString &visible);

private:
    void popWith(std::any result);

    template <typename Result>
    static QCoro::Task<PushResult<Result>> resultOf(QCoro::Task<std::any> pushed)
    {
        if constexpr (std::is_same_v<Result, NoResult>) {
            co_await std::move(pushed);
        } else {
            const std::any result = co_await std::move(pushed);
            if (const Result *value = std::any_cast<Result>(&result))
                co_return *value;
            co_return std::nullopt;
        }
    }

    struct Entry
    {
        QString location;
        QPointer<QWidget> page;
        std::shared_ptr<RouteResult> result;
    };

    QWidget *build(QString &location, std::any extra);
    QWidget *build(QString &location, const std::optional<RouteTable::Resolved> &resolved);
    bool retain(const RouteTable::Resolved &resolved);
    // Puts page on top; assistive technology hears of the new child.
    void show(QWidget *page);
    // Lets the page of entry go: it leaves the accessibility tree at once, announced, and is
    // deleted later.
    static void dispose(Entry &entry);

    const RouteTable &m_routes;
    QStackedLayout *m_layout;
    std::vector<Entry> m_entries;
};

}  // namespace vorna
