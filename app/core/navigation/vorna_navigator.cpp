/*
 * Keeps a stack of pages, each with its location and a result that a caller of push can await, and
 * shows the top one. go leaves a single page, keeping the bottom one if it accepts the new route;
 * push adds a page, replace swaps the top and popWith takes it off. An entry that leaves has its
 * result completed, so its waiter does not hang. The user's backs come through event to back,
 * where a blocked page or a guard can keep the page from being popped.
 */
#include "vorna_navigator.h"

#include "route_error_page.h"
#include "route_result.h"
#include "vorna_navigator_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QUrl>

namespace {

const char *const kBlocksBack = "vornaBlocksBack";
const char *const kBackGuardName = "vornaBackGuard";

// What a back on its page runs instead of popping; a child of the page, found by its name
// (also below a page that stands in for it, such as the loader of a role page).
class BackGuard final : public QObject
{
public:
    explicit BackGuard(QObject *page)
        : QObject(page)
    {
        setObjectName(QString::fromLatin1(kBackGuardName));
    }

    std::function<void()> onBack;
};

// The search goes through all descendants, so a guard set on an inner page also counts for the
// page around it. The cast relies on the name belonging to BackGuard objects alone.
BackGuard *backGuardOf(const QWidget *page)
{
    return static_cast<BackGuard *>(page->findChild<QObject *>(
        QString::fromLatin1(kBackGuardName), Qt::FindChildrenRecursively));
}

}  // namespace

namespace vorna {

VornaNavigator::VornaNavigator(const RouteTable &routes, QWidget *parent)
    : QWidget(parent)
    , m_routes(routes)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    VornaNavigatorAccessible::install();
}

VornaNavigator::~VornaNavigator()
{
    // Waiters of pages still open get an empty result.
    for (Entry &entry : m_entries)
        entry.result->complete({});
}

QWidget *VornaNavigator::build(QString &location, std::any extra)
{
    return build(location, m_routes.resolve(location, std::move(extra)));
}

QWidget *VornaNavigator::build(QString &location,
                               const std::optional<RouteTable::Resolved> &resolved)
{
    const RouteTable::Builder *builder = resolved ? m_routes.find(resolved->state.path) : nullptr;
    QWidget *page = builder ? (*builder)(resolved->state, this) : nullptr;
    // The caller's location becomes the resolved one, which the entry and the signals then carry.
    if (resolved)
        location = resolved->location;
    // An unresolved location, a path without a builder and a builder that returns null all end
    // here, so callers always get a page.
    if (!page)
        page = new RouteErrorPage(location, this);
    return page;
}

// Callers put the entry on the stack first, so listeners of changed already see the new page as
// current.
void VornaNavigator::show(QWidget *page)
{
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    if (QAccessible::isActive()) {
        QAccessibleEvent created(page, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    // With the focus inside the page, keys that it ignores travel up to event().
    page->setFocus(Qt::OtherFocusReason);
    Q_EMIT changed();
}

void VornaNavigator::dispose(Entry &entry)
{
    entry.result->complete({});
    // Pages close from their own handlers (a tap that pops): they go once it returns. The
    // navigator's node no longer lists the page, whose node goes now.
    if (entry.page) {
        entry.page->hide();
        if (QAccessible::isActive()) {
            QAccessibleEvent gone(entry.page, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
            if (QAccessibleInterface *node = gone.accessibleInterface())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
        }
        entry.page->deleteLater();
    }
}

bool VornaNavigator::retain(const RouteTable::Resolved &resolved)
{
    if (m_entries.empty())
        return false;
    Entry &bottom = m_entries.front();
    auto *retained = dynamic_cast<RetainedPage *>(bottom.page.data());
    // Only the path is compared, so a different query still matches. retainFor is asked last, once
    // the path fits; a refusal leaves the stack untouched.
    if (!retained || QUrl(bottom.location).path() != resolved.state.path ||
        !retained->retainFor(resolved.state))
        return false;
    bottom.location = resolved.location;
    while (m_entries.size() > 1) {
        Entry top = std::move(m_entries.back());
        m_entries.pop_back();
        dispose(top);
    }
    m_layout->setCurrentWidget(bottom.page);
    Q_EMIT changed();
    return true;
}

void VornaNavigator::go(QString location, std::any extra)
{
    // Resolved once for both retain and build, since extra is moved away here.
    const std::optional<RouteTable::Resolved> resolved =
        m_routes.resolve(location, std::move(extra));
    // A retained page emits changed but not replaced.
    if (resolved && retain(*resolved))
        return;
    QWidget *page = build(location, resolved);
    // The old entries are set aside and disposed of only after the new page shows, so the layout
    // is not left without a page in between.
    std::vector<Entry> previous = std::exchange(m_entries, {});
    m_entries.push_back({location, page, std::make_shared<RouteResult>()});
    show(page);
    for (Entry &entry : previous)
        dispose(entry);
    Q_EMIT replaced(location);
}

QCoro::Task<std::any> VornaNavigator::push(QString location, std::any extra)
{
    QWidget *page = build(location, std::move(extra));
    const auto result = std::make_shared<RouteResult>();
    m_entries.push_back({location, page, result});
    show(page);
    // The page is already up when the caller first waits. The shared pointer keeps the result
    // alive after its entry has gone.
    co_return co_await RouteResult::wait(result);
}

void VornaNavigator::replace(QString location, std::any extra)
{
    if (m_entries.empty())
        return go(location, std::move(extra));
    QWidget *page = build(location, std::move(extra));
    // Whoever awaited the replaced page gets an empty result, not that of its successor.
    Entry top = std::move(m_entries.back());
    m_entries.back() = {location, page, std::make_shared<RouteResult>()};
    show(page);
    dispose(top);
    Q_EMIT replaced(location);
}

void VornaNavigator::back()
{
    const QWidget *page = currentPage();
    if (blocksBack(page))
        return;
    if (page) {
        if (const BackGuard *guard = backGuardOf(page)) {
            // Copied because the handler may call guardBack with an empty function, which deletes
            // the guard while it runs.
            const std::function<void()> onBack = guard->onBack;
            onBack();
            return;
        }
    }
    pop();
}

void VornaNavigator::guardBack(QWidget *page, std::function<void()> onBack)
{
    // A page has one guard at most: a second call swaps the function, an empty one removes the
    // guard.
    BackGuard *guard = backGuardOf(page);
    if (!onBack) {
        delete guard;
        return;
    }
    if (!guard)
        guard = new BackGuard(page);
    guard->onBack = std::move(onBack);
}

// Only back() heeds this mark; popWith still removes the page.
void VornaNavigator::blockBack(QWidget *page)
{
    page->setProperty(kBlocksBack, true);
}

bool VornaNavigator::blocksBack(const QWidget *page)
{
    return page && page->property(kBlocksBack).toBool();
}

bool VornaNavigator::event(QEvent *event)
{
    // When nothing can be popped the press goes to the base class, so a navigator further out may
    // still take it.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::BackButton && canPop()) {
        back();
        return true;
    }
    // A key the page left unhandled comes up to the navigator.
    if (event->type() == QEvent::KeyPress && canPop()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier) {
            back();
            return true;
        }
    }
    return QWidget::event(event);
}

void VornaNavigator::popWith(std::any result)
{
    if (!canPop())
        return;
    Entry top = std::move(m_entries.back());
    m_entries.pop_back();
    // The real value goes in first; dispose then completes with an empty one.
    top.result->complete(std::move(result));
    dispose(top);
    if (QWidget *page = currentPage()) {
        m_layout->setCurrentWidget(page);
        page->setFocus(Qt::OtherFocusReason);
    }
    // Copied before the signals, whose listeners may change the stack.
    const QString visible = m_entries.back().location;
    Q_EMIT changed();
    Q_EMIT popped(top.location, visible);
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

// Pages already destroyed are left out, so the list can be shorter than locations().
QList<QWidget *> VornaNavigator::pages() const
{
    QList<QWidget *> pages;
    for (const Entry &entry : m_entries)
        if (entry.page)
            pages << entry.page;
    return pages;
}

// The search starts at context itself, so a navigator finds itself.
VornaNavigator *VornaNavigator::of(const QWidget *context)
{
    for (auto *widget = const_cast<QWidget *>(context); widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<VornaNavigator *>(widget))
            return navigator;
    }
    return nullptr;
}

VornaNavigator *VornaNavigator::rootOf(const QWidget *context)
{
    VornaNavigator *outermost = nullptr;
    for (auto *widget = const_cast<QWidget *>(context); widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<VornaNavigator *>(widget))
            outermost = navigator;
    }
    return outermost;
}

}  // namespace vorna
