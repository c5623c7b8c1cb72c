#include "vorna_navigator.h"

#include "route_error_page.h"
#include "route_result.h"

#include <QStackedLayout>
#include <QUrl>

namespace vorna {

VornaNavigator::VornaNavigator(const RouteTable &routes, QWidget *parent)
    : QWidget(parent)
    , m_routes(routes)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

VornaNavigator::~VornaNavigator()
{
    for (Entry &entry : m_entries)
        entry.result->complete({});
}

QWidget *VornaNavigator::build(const QString &location, std::any extra)
{
    const QUrl url(location);
    RouteState state{.path = url.path(), .query = QUrlQuery(url), .extra = std::move(extra)};
    const RouteTable::Builder *builder = m_routes.find(state.path);
    QWidget *page = builder ? (*builder)(state, this) : nullptr;
    if (!page)
        page = new RouteErrorPage(location, this);
    return page;
}

void VornaNavigator::show(QWidget *page)
{
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    page->setFocus(Qt::OtherFocusReason);
    Q_EMIT changed();
}

void VornaNavigator::dispose(Entry &entry)
{
    entry.result->complete({});
    // Pages close from their own handlers (a tap that pops): they go once it returns.
    if (entry.page) {
        entry.page->hide();
        entry.page->deleteLater();
    }
}

void VornaNavigator::go(const QString &location, std::any extra)
{
    QWidget *page = build(location, std::move(extra));
    std::vector<Entry> replaced = std::exchange(m_entries, {});
    m_entries.push_back({location, page, std::make_shared<RouteResult>()});
    show(page);
    for (Entry &entry : replaced)
        dispose(entry);
}

QCoro::Task<std::any> VornaNavigator::push(const QString &location, std::any extra)
{
    QWidget *page = build(location, std::move(extra));
    const auto result = std::make_shared<RouteResult>();
    m_entries.push_back({location, page, result});
    show(page);
    co_return co_await RouteResult::wait(result);
}

void VornaNavigator::pop(std::any result)
{
    if (!canPop())
        return;
    Entry top = std::move(m_entries.back());
    m_entries.pop_back();
    top.result->complete(std::move(result));
    dispose(top);
    if (QWidget *page = currentPage()) {
        m_layout->setCurrentWidget(page);
        page->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT changed();
}

QWidget *VornaNavigator::currentPage() const
{
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

QStringList VornaNavigator::locations() const
{
    QStringList locations;
    for (const Entry &entry : m_entries)
        locations << entry.location;
    return locations;
}

VornaNavigator *VornaNavigator::of(const QWidget *context)
{
    for (auto *widget = const_cast<QWidget *>(context); widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<VornaNavigator *>(widget))
            return navigator;
    }
    return nullptr;
}

}  // namespace vorna
