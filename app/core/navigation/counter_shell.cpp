/*
 * Frames the app's content with a sidebar and a top bar when the window is wide, an identity
 * exists and a tab is active; otherwise the content fills the shell. Changes of tab, route,
 * identity, orders, language or appearance go through scheduleRebuild(), which merges them into
 * one rebuild(). That computes the entries, hands them to both bars and sets the column width, and
 * placeFrame() alone turns the state into geometry. The sidebar mode is stored, or derived from
 * the window width while none is set, and a running drag overrides its width.
 */
#include "counter_shell.h"

#include "counter_nav_entries.h"
#include "counter_sidebar.h"
#include "counter_top_bar.h"
#include "nav_bottom.h"
#include "navigator_key.h"
#include "shell_hooks.h"
#include "vorna_navigator.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/layout/vorna_layout.h"
#include "core/network/json_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

const QString kSidebarModeKey = QStringLiteral("counterSidebarMode");
// Read only when no mode is stored, and never written here.
const QString kSidebarOpenKey = QStringLiteral("counterSidebarOpen");
const QString kSidebarLastVisibleKey = QStringLiteral("counterSidebarLastVisible");
const QString kSidebarCollapsedKey = QStringLiteral("counterSidebarCollapsed");

// The modifiers must match exactly apart from the keypad flag, so adding Alt breaks the shortcut.
// Auto-repeat is left out, since holding the keys would otherwise flip the sidebar again and
// again.
bool isSidebarShortcut(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_S && !key.isAutoRepeat() &&
           (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) ||
            modifiers == (Qt::ControlModifier | Qt::MetaModifier));
}

}  // namespace

// The sidebar lives inside m_column, which clips it while the column is narrower. The handle is a
// child of the shell instead, so it can lie above both the column and the content.
CounterShell::CounterShell(QWidget *child, QWidget *parent)
    : KitWidget(parent)
    , m_child(child)
    , m_column(new QWidget(this))
    , m_sidebar(
          new CounterSidebar({.navigatorContext = [] { return appNavigator().currentContext(); },
                              .toggleGroup = [this](const QString &id) { toggleGroup(id); }},
                             m_column))
    , m_edge(new QWidget(this))
{
    m_child->setParent(this);
    m_edge->setCursor(Qt::SplitHCursor);
    m_edge->installEventFilter(this);
    m_column->hide();
    m_edge->hide();
    m_widthAnimation.setDuration(kWidthAnimationMs);
    m_widthAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_widthAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_columnWidth = value.toReal();
                placeFrame();
            });
    // The stored state has to be in place before the first rebuild, which reads the mode and the
    // collapsed groups.
    readStored();
    m_activeTab =
        NavBottom::activeTab().listen([this](const std::optional<int> &) { scheduleRebuild(); });
    // A filter on the application lets the shortcut work wherever the focus is in the window.
    qApp->installEventFilter(this);
    scheduleRebuild();
}

CounterShell::~CounterShell()
{
    // Stops the filtering before the members go, as the filter reads them.
    qApp->removeEventFilter(this);
}

bool CounterShell::showsChrome(const QWidget *context)
{
    return VornaLayout::isWide(context) && NavBottom::activeTab().value().has_value();
}

// A stored mode wins over the open flag. Without a mode, an open flag of false means hidden, while
// true leaves the mode unset and thus automatic. A last visible mode stored as null is not a
// string, so it stays unset too. Values of another type are ignored.
void CounterShell::readStored()
{
    if (const nlohmann::ordered_json *mode = m_storage.rawItem(kSidebarModeKey)) {
        if (mode->is_string())
            m_mode = counterSidebarModeFromName(jsonText(*mode));
    } else if (const nlohmann::ordered_json *open = m_storage.rawItem(kSidebarOpenKey)) {
        if (open->is_boolean() && !open->get<bool>())
            m_mode = CounterSidebarMode::hidden;
    }
    if (const nlohmann::ordered_json *last = m_storage.rawItem(kSidebarLastVisibleKey)) {
        if (last->is_string())
            m_lastVisible = counterSidebarModeFromName(jsonText(*last));
    }
    if (const nlohmann::ordered_json *collapsed = m_storage.rawItem(kSidebarCollapsedKey)) {
        if (collapsed->is_array()) {
            for (const nlohmann::ordered_json &id : *collapsed)
                m_collapsed << jsonText(id);
        }
    }
}

VornaNavigator *CounterShell::rootNavigator() const
{
    return appNavigator().currentState<VornaNavigator>();
}

CounterSidebarMode CounterShell::effectiveMode() const
{
    return m_mode.value_or(automaticSidebarMode(window()->width()));
}

int CounterShell::sidebarWidth() const
{
    if (m_dragWidth)
        return qRound(*m_dragWidth);
    return counterSidebarWidth(effectiveMode());
}

// Tells whether the sidebar shows icons only. A hidden sidebar's width says nothing about that, so
// its last visible mode decides, and it keeps its look while it slides out. During a drag the
// current width decides, so the look switches as the edge crosses kCompactBelow.
bool CounterShell::sidebarCompact() const
{
    if (!m_dragWidth && effectiveMode() == CounterSidebarMode::hidden) {
        return m_lastVisible.value_or(automaticSidebarMode(window()->width())) ==
               CounterSidebarMode::icons;
    }
    return sidebarWidth() < kCompactBelow;
}

void CounterShell::setMode(CounterSidebarMode mode)
{
    const CounterSidebarMode current = m_mode.value_or(automaticSidebarMode(window()->width()));
    // Only the step from visible to hidden records the mode; hiding twice would otherwise
    // overwrite it with hidden. What is saved is m_mode, not the effective mode: if it was unset,
    // null is stored and showSidebar() goes back to automatic.
    if (mode == CounterSidebarMode::hidden && current != CounterSidebarMode::hidden) {
        m_lastVisible = m_mode;
        m_storage.setRawItem(
            kSidebarLastVisibleKey,
            m_mode ? nlohmann::ordered_json(counterSidebarModeName(*m_mode).toStdString())
                   : nlohmann::ordered_json());
    }
    m_mode = mode;
    m_storage.setItem(kSidebarModeKey, counterSidebarModeName(mode));
    rebuild();
}

// Restores the mode from before hiding. If that was automatic, the mode key is removed, so the
// next start does not read hidden from it.
void CounterShell::showSidebar()
{
    m_mode = m_lastVisible;
    if (m_mode)
        m_storage.setItem(kSidebarModeKey, counterSidebarModeName(*m_mode));
    else
        m_storage.removeItem(kSidebarModeKey);
    rebuild();
}

void CounterShell::toggleHidden()
{
    if (effectiveMode() == CounterSidebarMode::hidden)
        showSidebar();
    else
        setMode(CounterSidebarMode::hidden);
}

void CounterShell::toggleCompact()
{
    switch (effectiveMode()) {
    case CounterSidebarMode::hidden:
        showSidebar();
        break;
    case CounterSidebarMode::icons:
        setMode(CounterSidebarMode::full);
        break;
    case CounterSidebarMode::full:
        setMode(CounterSidebarMode::icons);
        break;
    }
}

void CounterShell::dragBy(qreal dx)
{
    const qreal start = m_dragWidth.value_or(counterSidebarWidth(effectiveMode()));
    // The first step starts at the width of the current mode, later ones at the dragged width. The
    // result stays between 0 and the full width.
    m_dragWidth = qBound<qreal>(0, start + dx, counterSidebarWidth(CounterSidebarMode::full));
    rebuild();
}

void CounterShell::endDrag()
{
    // The drag width is cleared before setMode() rebuilds, or sidebarWidth() would still return it
    // and the column would not move to the chosen mode. A press and release without a move leaves
    // no width, so nothing is stored.
    const std::optional<qreal> released = std::exchange(m_dragWidth, std::nullopt);
    if (released)
        setMode(nearestSidebarMode(*released));
}

void CounterShell::toggleGroup(const QString &id)
{
    // removeOne() returns false if the id was not collapsed, and only then is it added.
    if (!m_collapsed.removeOne(id))
        m_collapsed << id;
    m_storage.setItem(kSidebarCollapsedKey, m_collapsed);
    scheduleRebuild();
}

void CounterShell::scheduleRebuild()
{
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change reported during it can schedule another
        // one.
        m_rebuildScheduled = false;
        rebuild();
    });
}

// Follows the root navigator, which may be replaced or not exist yet. The old connection is cut
// first, so only the current one triggers rebuilds.
void CounterShell::watchRouter()
{
    VornaNavigator *root = rootNavigator();
    if (root == m_watched)
        return;
    disconnect(m_routerConnection);
    m_watched = root;
    if (root)
        m_routerConnection =
            connect(root, &VornaNavigator::changed, this, &CounterShell::scheduleRebuild);
}

void CounterShell::rebuild()
{
    watchRouter();
    const ShellHooks hooks(this);
    // The identity may appear after the shell does, so each rebuild tries until one listener is
    // active.
    if (hooks.hasIdentity() && !m_identity.isActive())
        m_identity = hooks.listenIdentity([this] { scheduleRebuild(); });
    const std::optional<int> activeTab = NavBottom::activeTab().value();
    VornaNavigator *root = rootNavigator();
    const bool chrome = hooks.hasIdentity() && root &&
                        VornaLayout::isWideWidth(window()->width()) && activeTab.has_value();
    // The orders matter to the chrome's road strip only: before a tab shell nothing reads them.
    if (chrome && !m_orders.isActive())
        m_orders = hooks.listenOrders([this] { scheduleRebuild(); });
    // Runs once for each change from no chrome to chrome. The timer puts it off until this rebuild
    // has finished.
    if (chrome && !m_chrome) {
        QTimer::singleShot(0, this, [this] { launch(onChromeShown()); });
    }
    m_chrome = chrome;
    m_windowWidth = window()->width();
    // The bars keep their last content while hidden; the rebuild that brings the chrome back fills
    // them before they are placed.
    if (!chrome) {
        placeFrame();
        return;
    }
    // Made on the first rebuild with chrome, since the bell needs a root navigator. placeFrame()
    // relies on the bar existing whenever m_chrome is set.
    if (!m_topBar) {
        m_topBar =
            new CounterTopBar({.navigatorContext = [] { return appNavigator().currentContext(); },
                               .toggleCompact = [this] { toggleCompact(); },
                               .setMode = [this](CounterSidebarMode mode) { setMode(mode); },
                               .bell = hooks.makeBell(root, nullptr)},
                              this);
    }
    const ShellIdentity identity = hooks.identity();
    const bool agent = identity.agentMode();
    std::vector<MoreGroupSpec> groups = hooks.moreGroups(root, agent, identity.userType);
    if (groups.empty())
        groups.push_back(counterQuickLinks(identity.userType, agent, this, root->routes()));
    const QStringList locations = root->locations();
    // Only the path of the top location is compared with tile routes, so "/orders?id=5" counts as
    // "/orders". With no location the string is empty.
    const QString location = locations.isEmpty() ? QString() : QUrl(locations.back()).path();
    std::vector<CounterNavGroup> entries =
        counterNavGroups(groups, {identity.userType, agent, activeTab, location}, this);
    const QString roleLabel = counterRoleLabel(identity.userType, agent, this);
    // The sidebar comes first, because the entries are moved into the top bar's state below.
    m_sidebar->setEntries(entries, roleLabel, sidebarCompact(), m_collapsed);
    const int a = identity.userType == UserType::admin ? 1 : 0;
    const int s = identity.userType == UserType::business || agent ? 1 : 0;
    const bool ordersShow =
        identity.userType != UserType::business && identity.userType != UserType::admin;
    // 2 + s + a is the index that counterTabFor() gives for "quick_profile": 2 for a customer, 3
    // for a dealer or an administrator outside agent mode. The two have to change together.
    m_topBar->setState({std::move(entries), roleLabel, effectiveMode(), 2 + s + a,
                        ordersShow ? hooks.ongoingOrderCount() : 0});
    if (m_dragWidth) {
        // A running animation would overwrite the dragged width at its next tick.
        m_widthAnimation.stop();
        m_columnWidth = *m_dragWidth;
        placeFrame();
    } else {
        animateColumnTo(sidebarWidth());
    }
}

void CounterShell::animateColumnTo(int width)
{
    // One is added to both sides because qFuzzyCompare() does not work against zero: 0 and 0 are
    // compared as 1 and 1. The frame is still placed, since other parts may have changed size.
    if (qFuzzyCompare(m_columnWidth + 1, qreal(width) + 1) && !m_widthAnimation.state()) {
        placeFrame();
        return;
    }
    m_widthAnimation.stop();
    // A column that is not on screen has nothing to slide from, so it jumps to its width, as it
    // does with reduced motion.
    if (reducedMotion() || !m_column->isVisible()) {
        m_columnWidth = width;
        placeFrame();
        return;
    }
    // Starting from the current width lets a change in mid-slide turn around without a jump.
    m_widthAnimation.setStartValue(m_columnWidth);
    m_widthAnimation.setEndValue(qreal(width));
    m_widthAnimation.start();
}

void CounterShell::placeFrame()
{
    if (!m_chrome) {
        m_column->hide();
        m_edge->hide();
        if (m_topBar)
            m_topBar->hide();
        m_child->setGeometry(rect());
        return;
    }
    const int column = qRound(m_columnWidth);
    const bool hidden = !m_dragWidth && effectiveMode() == CounterSidebarMode::hidden;
    // The sidebar is laid out at a full resting width even while the column is narrower, so its
    // content is clipped, not squeezed, during a slide or drag.
    const int body = counterSidebarWidth(sidebarCompact() ? CounterSidebarMode::icons
                                                          : CounterSidebarMode::full);
    m_column->setGeometry(0, 0, column, height());
    m_column->setVisible(column > 0);
    // A hiding sidebar slides out to the left and takes no input.
    m_sidebar->setGeometry(hidden ? column - body : 0, 0, body, height());
    m_sidebar->setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
    // Disabling it also keeps the keyboard focus out, which the mouse attribute alone would not
    // do.
    m_sidebar->setEnabled(!hidden);
    m_edge->setVisible(!hidden);
    // The handle lies just inside the column's right edge, over the sidebar, and needs raise() to
    // receive the mouse there.
    m_edge->setGeometry(column - kEdgeHandleWidth, 0, kEdgeHandleWidth, height());
    m_edge->raise();
    const int barHeight = m_topBar->sizeHint().height();
    m_topBar->setGeometry(column, 0, width() - column, barHeight);
    m_topBar->show();
    m_child->setGeometry(column, barHeight, width() - column, height() - barHeight);
}

QCoro::Task<void> CounterShell::onChromeShown()
{
    const ShellHooks hooks(this);
    // Checked again because this runs from a timer, and the identity or the navigator may have
    // gone since the rebuild.
    if (!hooks.hasIdentity() || !rootNavigator())
        co_return;
    const Owner owner(this);
    hooks.refreshIdentity();
    const bool cached = co_await owner.call(hooks.cacheMoreLayout());
    if (cached)
        scheduleRebuild();
}

// Serves both filters: the handle's drag and the application-wide shortcut. The application filter
// sees the handle's events first, so returning true also keeps them from being handled a second
// time.
bool CounterShell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edge) {
        const auto globalX = [event] {
            // Global coordinates are needed because the handle moves under the pointer during the
            // drag.
            return static_cast<QMouseEvent *>(event)->globalPosition().x();
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragStartX = globalX();
            return true;
        case QEvent::MouseMove:
            if (m_dragStartX) {
                const qreal x = globalX();
                dragBy(x - *m_dragStartX);
                // Each move passes on only the distance since the last one: a press at 300 and
                // moves to 310 and 325 give 10 and 15.
                m_dragStartX = x;
            }
            return true;
        case QEvent::MouseButtonRelease:
            m_dragStartX.reset();
            endDrag();
            return true;
        default:
            break;
        }
    }
    // Not while hidden (the app lock covers it).
    if (event->type() == QEvent::KeyPress && m_chrome && isVisible()) {
        auto *target = qobject_cast<QWidget *>(watched);
        // The application filter also sees objects that are not widgets and widgets of other
        // windows; for those the key is left alone.
        if (target && target->window() == window() &&
            isSidebarShortcut(*static_cast<QKeyEvent *>(event))) {
            toggleHidden();
            return true;
        }
    }
    return KitWidget::eventFilter(watched, event);
}

bool CounterShell::event(QEvent *event)
{
    // The shell places its parts itself: a part whose size hint changed (the top bar that
    // gains the road strip, say) asks here.
    if (event->type() == QEvent::LayoutRequest && m_topBar)
        placeFrame();
    return KitWidget::event(event);
}

void CounterShell::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The window width decides both the chrome and the automatic mode, so only a change of it
    // needs a rebuild. The frame is placed at once in any case, so the parts do not lag behind the
    // new size.
    if (window()->width() != m_windowWidth)
        scheduleRebuild();
    placeFrame();
}

void CounterShell::appearanceChanged()
{
    KitWidget::appearanceChanged();
    scheduleRebuild();
}

void CounterShell::changeEvent(QEvent *event)
{
    // The labels are fetched during a rebuild, so a new language shows only after one.
    if (event->type() == QEvent::LanguageChange)
        scheduleRebuild();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
