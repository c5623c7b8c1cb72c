/*
 * Hosts a page stack for each tab of the user's role, with the road strip and the bottom bar
 * beneath. A change of role reaches build(), which works out the layout, drops the stacks of the
 * old role and refills the bar. A tap, a jump or a back reaches select(), which switches the page
 * and publishes the new tab. Tab pages are made by showSelected() when first needed and kept in
 * m_tabPages by layout index. Selections that build() needs go through afterFrame(), so they run
 * in the order queued, once the new layout is in place.
 */
#include "nav_bottom.h"

#include "deferred_library.h"
#include "deferred_page.h"
#include "fade_in.h"
#include "height_fold.h"
#include "nav_tab.h"
#include "navigator_key.h"
#include "shell_hooks.h"
#include "vorna_bottom_nav_bar.h"
#include "vorna_navigator.h"
#include "vorna_road_strip.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/feature/role_library.h"
#include "core/layout/vorna_layout.h"
#include "core/navigation/core_routes.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/patch/patch_card.h"
#include "core/widget/patch/patch_update_banner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

const QString kPushSoundKey = QStringLiteral("pushSoundAnnounced");
const QString kPushSoundName = QStringLiteral("vorna_alert");

// Held as a QPointer, so it never points to a destroyed shell.
QPointer<NavBottom> &currentShell()
{
    static QPointer<NavBottom> shell;
    return shell;
}

// Back is the mouse's back button, or Left with Alt as the sole modifier: Ctrl+Alt+Left does not
// count.
bool isBackEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
    }
    return false;
}

}  // namespace

NavBottom::NavBottom(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_hooks(parent)
    , m_routes(VornaNavigator::of(parent) ? VornaNavigator::of(parent)->routes()
                                          : RouteTable::instance())
    , m_column(new QVBoxLayout(this))
    , m_stack(new QStackedWidget(this))
    , m_emptyPage(new QWidget(m_stack))
    , m_bar(new VornaBottomNavBar([this](int index) { select(index); }, this))
    , m_barFold(new HeightFold(m_bar, true, kBarFoldMs))
{
    // A negative index at start selects the first tab.
    m_selected = qMax(0, m_args.initialTab.value_or(0));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_stack, 1);
    m_column->addWidget(m_bar);
    m_stack->addWidget(m_emptyPage);

    currentShell() = this;
    startSupportBadge();
    m_identity = m_hooks.listenIdentity([this] { onIdentity(); });
    m_orders = m_hooks.listenOrders([this] { updateRoadStrip(); });
    m_hooks.attachMoreListeners(this);
    build();
    // Queued behind the corrections that build() has just scheduled, so the tab published first is
    // the one they settled on.
    afterFrame([this] { firstFrame(); });
}

NavBottom::~NavBottom()
{
    m_hooks.detachDeepLinks(this);
    // The clock knows nothing of the shell's lifetime: a timer left running would call
    // startSupportBadge() on a destroyed object.
    if (m_supportTimer)
        Clock::current().cancelTimer(m_supportTimer);
    // A newer shell may have taken the slot already; then neither the slot nor the published tab
    // is touched.
    if (currentShell() == this) {
        currentShell() = nullptr;
        // The reset waits for the event loop, so a shell that replaces this one in the meantime
        // keeps its tab published. The context is qApp because this object will be gone by then.
        QTimer::singleShot(0, qApp, [] {
            if (!currentShell())
                activeTab().setValue(std::nullopt);
        });
    }
}

// The query wins over the extra. Text that is not an integer, such as "initialTab=x", counts as
// missing, so the extra is tried next; the pointer form of any_cast gives null rather than
// throwing when the extra holds another type.
NavBottom::Args NavBottom::argsFrom(const RouteState &state)
{
    Args args;
    bool isNumber = false;
    const int fromQuery = state.query.queryItemValue(QStringLiteral("initialTab")).toInt(&isNumber);
    if (isNumber)
        args.initialTab = fromQuery;
    else if (const int *fromExtra = std::any_cast<int>(&state.extra))
        args.initialTab = *fromExtra;
    args.openSavedAddresses =
        state.query.queryItemValue(QStringLiteral("openSavedAddresses")) == QLatin1String("true");
    return args;
}

bool NavBottom::retainFor(const RouteState &state)
{
    const Args next = argsFrom(state);
    if (next.openSavedAddresses != m_args.openSavedAddresses)
        return false;
    m_args = next;
    // A location that names a tab shows it, even the tab the shell was last sent to: the user
    // may have left it since (a notice that leads home from another tab).
    if (next.initialTab && *next.initialTab >= 0 && *next.initialTab != m_selected) {
        // The upper bound is checked when the callback runs, as the layout may have changed by
        // then. The tab already selected was left out above, because selecting it again would pop
        // its stack to the first page.
        afterFrame([this, index = *next.initialTab] {
            if (index < tabCount())
                select(index);
        });
    }
    return true;
}

ValueNotifier<std::optional<int>> &NavBottom::activeTab()
{
    static ValueNotifier<std::optional<int>> active(std::nullopt);
    return active;
}

NavBottom *NavBottom::current()
{
    return currentShell().data();
}

void NavBottom::showTab(int index)
{
    popToShell();
    jumpToTab(index);
}

void NavBottom::jumpToTab(int index)
{
    NavBottom *shell = current();
    if (!shell)
        return;
    // The callback is bound to the shell, so it is dropped when the shell is destroyed before it
    // runs.
    shell->afterFrame([shell, index] { shell->select(index); });
}

void NavBottom::popToShell()
{
    NavBottom *shell = current();
    auto *root = appNavigator().currentState<VornaNavigator>();
    // Without a shell the loop below would find no page to stop at and would strip the root
    // navigator down to its first page.
    if (!shell || !root)
        return;
    while (root->canPop() && root->currentPage() != shell)
        root->pop();
}

bool NavBottom::offers(int index) const
{
    // The range tests come first, so the list is not read with a negative index or one past its
    // end.
    return index >= 0 && index < tabCount() && isTabOffered(tabs()[std::size_t(index)], m_routes);
}

VornaNavigator *NavBottom::tabNavigator(int index) const
{
    const auto found = m_tabPages.find(index);
    if (found == m_tabPages.end())
        return nullptr;
    if (auto *navigator = qobject_cast<VornaNavigator *>(found->second))
        return navigator;
    // Inside the patch banner or the deferred page.
    return found->second->findChild<VornaNavigator *>();
}

DeferredLibrary &NavBottom::rolePages()
{
    // The shell's own instance over the route table's role pages: loading either loads the
    // library once (core/feature/role_library.h).
    static DeferredLibrary library = makeRolePagesLibrary();
    return library;
}

DeferredLibrary &NavBottom::adminPages()
{
    // Loaded by the first administrator's tab that shows, never at start-up.
    static DeferredLibrary library = makeAdminPagesLibrary();
    return library;
}

QCoro::Task<void> preloadNavBottomPages()
{
    // The vector holds a copy of the handle, which shares the library: the deferred tabs join this
    // load instead of starting their own.
    std::vector<DeferredLibrary> libraries{NavBottom::rolePages()};
    QCoro::Task<void> preload = DeferredLibrary::preloadAll(std::move(libraries));
    co_await preload;
}

void NavBottom::onIdentity()
{
    const ShellIdentity identity = m_hooks.identity();
    // The message is shown and the user logged out; returning here keeps build() from laying out
    // tabs for that identity.
    if (identity.businessDeletedMessage) {
        showSnack(this, *identity.businessDeletedMessage, SnackType::error);
        m_hooks.forceLogout();
        return;
    }
    // An identity without a role key, or with the key of the last build, leads to no rebuild.
    if (identity.roleKey && identity.roleKey != m_lastRoleKey)
        build();
}

void NavBottom::build()
{
    const ShellIdentity identity = m_hooks.identity();
    const bool agent = identity.agentMode();
    // 1. A change of role returns to the first tab.
    const std::optional<QString> roleKey = identity.roleKey ? identity.roleKey : m_lastRoleKey;
    // On the first build there is no last key, so the tab asked for at start is kept. An identity
    // that lacks a key stands for the last known role and resets nothing.
    if (m_lastRoleKey && roleKey != m_lastRoleKey)
        afterFrame([this] { selectOrFirst(0); });
    m_lastRoleKey = roleKey;
    // 2. The road strip follows the orders under way.
    updateRoadStrip();

    const NavLayout layout = navLayoutFor(identity.userType, agent);
    const int count = int(navTabsOf(layout).size());
    // 3. A change of agent mode keeps the logical tab where the new layout has it; it runs
    // after the reset above, so it wins.
    if (m_lastAgent && *m_lastAgent != agent) {
        // One index can mean different tabs in the two modes: the home tab is 0 outside agent mode
        // and 1 inside it. The selection is therefore read with the old mode and looked up in the
        // new one.
        const std::optional<int> carried =
            indexOfLogicalTab(logicalTabAt(m_selected, *m_lastAgent), agent);
        if (carried && *carried < count)
            afterFrame([this, index = *carried] { select(index); });
    }
    m_lastAgent = agent;
    // Set before the calls below, since offers(), tabs() and tabCount() read the layout from this
    // member.
    m_layout = layout;

    // 4. An index past the layout ends on its last tab; one whose page is missing on the
    // first offered.
    if (m_selected >= count) {
        // With tab 4 selected and a new layout of 3 tabs, tab 2 is tried, then the first one
        // offered. The test is repeated in the callback because an earlier one may have selected a
        // fitting tab already.
        afterFrame([this] {
            if (m_selected >= tabCount())
                selectOrFirst(tabCount() - 1);
        });
    } else if (!offers(m_selected)) {
        afterFrame([this] {
            if (!offers(m_selected))
                selectOrFirst(m_selected);
        });
    }

    // 5. Fresh tab stacks for a new role or agent mode.
    const QString key = QStringLiteral("nav_%1_%2")
                            .arg(userTypeName(identity.userType),
                                 agent ? QStringLiteral("linked") : QStringLiteral("unlinked"));
    if (key != m_stacksKey) {
        // A tab's own page may have switched the role: its stack goes once the event is done.
        for (auto &[index, page] : m_tabPages) {
            m_stack->removeWidget(page);
            page->hide();
            page->deleteLater();
        }
        // Emptied now, although the old pages live on until the event loop deletes them, so that
        // showSelected() below makes new stacks.
        m_tabPages.clear();
        m_stacksKey = key;
    }

    std::vector<VornaBottomNavBar::Item> items;
    for (int index = 0; index < count; ++index) {
        // A tab left out does not shift the others, as each item carries its layout index: when
        // tab 1 is missing, the second item on the bar still stands for tab 2.
        if (!offers(index))
            continue;
        const NavTabSpec &tab = tabs()[std::size_t(index)];
        const bool support = tab.route == kAdminSupportRoute.path();
        items.push_back(
            {tab.icon, tab.label(this), index, support ? m_hooks.supportBadge() : QString()});
    }
    m_bar->setItems(std::move(items), m_selected);
    showSelected();
    updateBarVisibility();
}

void NavBottom::updateRoadStrip()
{
    const int ongoing = m_hooks.ongoingOrderCount();
    const UserType role = m_hooks.identity().userType;
    const bool shows = ongoing >= 1 && role != UserType::business && role != UserType::admin;
    if (!shows) {
        delete m_roadStrip;
        m_roadStrip = nullptr;
        return;
    }
    if (!m_roadStrip) {
        m_roadStrip = new VornaRoadStrip(ongoing, this);
        // Inserting at the bar's own position pushes the bar down one place, so the strip lands
        // directly above it.
        m_column->insertWidget(m_column->indexOf(m_bar), m_roadStrip);
    }
    m_roadStrip->setOngoingCount(ongoing);
    // A strip just made has to follow the window's width as well, so that it does not appear on a
    // wide window.
    updateBarVisibility();
}

void NavBottom::showSelected()
{
    // A tab chosen from the bar or the sidebar keeps the keyboard there.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Focus inside the stack belongs to the pages being switched, so it is not restored.
    if (focus && m_stack->isAncestorOf(focus))
        focus = nullptr;
    const auto *kit = qobject_cast<const KitWidget *>(focus.data());
    const Qt::FocusReason reason =
        kit && kit->showsFocusRing() ? Qt::TabFocusReason : Qt::OtherFocusReason;
    // Acts on both ways out of the method, after the page has been switched. A focus ring that was
    // showing is asked for again through the Tab reason.
    const auto keepFocus = qScopeGuard([focus, reason] {
        if (focus && QApplication::focusWidget() != focus)
            focus->setFocus(reason);
    });
    if (!offers(m_selected)) {
        m_stack->setCurrentWidget(m_emptyPage);
        return;
    }
    auto found = m_tabPages.find(m_selected);
    if (found == m_tabPages.end()) {
        QWidget *page = makeTabPage(tabs()[std::size_t(m_selected)]);
        m_stack->addWidget(page);
        found = m_tabPages.emplace(m_selected, page).first;
    }
    m_stack->setCurrentWidget(found->second);
}

QWidget *NavBottom::makeTabPage(const NavTabSpec &tab)
{
    // Made inside the stack, so that the tab's pages find what is provided above the shell.
    QWidget *page = nullptr;
    if (tab.pages != NavTabPages::app) {
        // The builder may run long after this call has returned, so it keeps its own copy of the
        // route instead of the reference to tab.
        page = new DeferredPage(
            tab.pages == NavTabPages::adminPages ? adminPages() : rolePages(),
            [this, route = tab.route](QWidget *parent) { return makeTabStack(route, parent); },
            m_stack);
    } else {
        page = makeTabStack(tab.route, m_stack);
    }
    if (tab.inPatchBanner)
        page = new PatchUpdateBanner(page, m_stack);
    return page;
}

VornaNavigator *NavBottom::makeTabStack(const QString &route, QWidget *parent) const
{
    auto *navigator = new VornaNavigator(m_routes, parent);
    navigator->go(route);
    return navigator;
}

void NavBottom::select(int index, bool remember)
{
    if (!offers(index))
        return;
    if (index == m_selected) {
        // Re-selecting the tab takes its stack back to the first page.
        if (VornaNavigator *navigator = tabNavigator(index)) {
            while (navigator->canPop())
                navigator->pop();
        }
        return;
    }
    // Going from tab 0 to 2 and then to 1 leaves 0 and 2 in the history; back then shows 2 first
    // and 0 after it. Once the limit is passed, the oldest entry is dropped.
    if (remember) {
        m_history.push_back(m_selected);
        if (int(m_history.size()) > kHistoryLimit)
            m_history.erase(m_history.begin());
    }
    // Updated before the calls below, because showSelected() and onSelected() both read it.
    m_selected = index;
    m_bar->setSelected(index);
    showSelected();
    fadeIn(m_stack->currentWidget(), kTabChangeMs);
    onSelected();
}

void NavBottom::selectOrFirst(int index)
{
    if (!offers(index)) {
        // -1 stands for nothing found yet, and the loop ends at the first tab offered. When there
        // is none, select(-1) is refused by offers() and the selection stays.
        index = -1;
        for (int candidate = 0; candidate < tabCount() && index < 0; ++candidate) {
            if (offers(candidate))
                index = candidate;
        }
    }
    select(index);
}

int NavBottom::homeIndex() const
{
    return m_lastAgent.value_or(false) ? 1 : 0;
}

void NavBottom::onSelected()
{
    // The unread count is refreshed for each role that comes to its home tab; the customer's
    // refresh is skipped for business and admin users.
    if (m_selected == homeIndex()) {
        m_hooks.refreshUnreadCount();
        const UserType role = m_hooks.identity().userType;
        if (role != UserType::business && role != UserType::admin)
            m_hooks.refreshCustomerHome();
    }
    activeTab().setValue(m_selected);
}

void NavBottom::afterFrame(std::function<void()> callback)
{
    m_afterFrame.push_back(std::move(callback));
    // One timer serves all the callbacks queued before it fires, which keeps them in the order
    // they were added.
    if (m_afterFrameScheduled)
        return;
    m_afterFrameScheduled = true;
    QTimer::singleShot(0, this, [this] { runAfterFrame(); });
}

void NavBottom::runAfterFrame()
{
    // Cleared before the callbacks run, so one that calls afterFrame() starts a new timer. They
    // are moved to a local list for the same reason: adding to m_afterFrame during the loop must
    // not disturb it.
    m_afterFrameScheduled = false;
    // Callbacks scheduled while these run wait for the next frame.
    const std::vector<std::function<void()>> due = std::exchange(m_afterFrame, {});
    for (const auto &callback : due)
        callback();
}

void NavBottom::firstFrame()
{
    activeTab().setValue(m_selected);
    m_hooks.attachDeepLinks(this);
    launch(announcePushSound());
    launch(fetchAddresses());
    m_hooks.loadMyOrders();
    // The addresses open only when the tab asked for is the layout's last: with 5 tabs, initialTab
    // has to be 4.
    if (m_args.openSavedAddresses && m_args.initialTab == tabCount() - 1)
        afterFrame([this] { launch(openSavedAddressesPage()); });
}

// Repeats itself through the timer while the user is an administrator outside agent mode. The
// first round that finds otherwise returns before setting a new timer, which ends the chain.
void NavBottom::startSupportBadge()
{
    const ShellIdentity identity = m_hooks.identity();
    if (identity.userType != UserType::admin || identity.agentMode())
        return;
    // This method runs once per period, so the listener is attached only when there is none yet.
    if (!m_supportBadge.isActive())
        m_supportBadge = m_hooks.listenSupportBadge([this] { showSupportBadge(); });
    m_hooks.refreshSupportBadge();
    m_supportTimer = Clock::current().startTimer(kSupportBadgePeriod, [this] {
        // Cleared before the next round: if that one returns early, no spent id is left for the
        // destructor to cancel.
        m_supportTimer = 0;
        startSupportBadge();
    });
}

// Changes the badge alone, without a build(), so the tabs and their pages stay as they are.
void NavBottom::showSupportBadge()
{
    const std::vector<NavTabSpec> &specs = tabs();
    for (std::size_t index = 0; index < specs.size(); ++index) {
        if (specs[index].route == kAdminSupportRoute.path())
            m_bar->setBadge(int(index), m_hooks.supportBadge());
    }
}

QCoro::Task<void> NavBottom::announcePushSound()
{
    const Owner owner(this);
    GetSetStorage storage;
    const QString userId = m_hooks.identity().userId;
    // The stored value is compared with the sound's name, not just tested for presence, so a new
    // name is registered again. It is written at the very end, after the registration has
    // succeeded.
    if (m_hooks.impersonating() || userId.isEmpty() ||
        storage.getItem<QString>(kPushSoundKey, {}) == kPushSoundName)
        co_return;
    try {
        co_await owner.call(m_hooks.registerPushSound(userId));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Tried again at the next shell start.
        co_return;
    }
    storage.setItem(kPushSoundKey, kPushSoundName);
}

QCoro::Task<void> NavBottom::fetchAddresses()
{
    const Owner owner(this);
    try {
        co_await owner.call(m_hooks.loadSavedAddresses());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return;
    }
    // The selected tab is read after the wait, since the user may have left the home tab while the
    // addresses were loading.
    if (m_selected == homeIndex())
        m_hooks.refreshCustomerHome();
}

QCoro::Task<void> NavBottom::openSavedAddressesPage()
{
    // The search starts at the shell's parent, so the page is pushed on the navigator that holds
    // the shell and not on a tab's own stack.
    VornaNavigator *navigator = VornaNavigator::of(parentWidget());
    if (!navigator)
        co_return;
    const Owner owner(navigator);
    co_await owner.call(navigator->push(kSavedAddressesRoute));
}

void NavBottom::updateBarVisibility()
{
    // On wide windows the counter shell's sidebar and top bar take their place.
    const bool narrow = !VornaLayout::isWideWidth(window()->width());
    // Called on each resize, which is cheap because setOpen() returns at once when the state is
    // unchanged. The strip has no fold and simply appears or disappears.
    m_barFold->setOpen(narrow);
    if (m_roadStrip)
        m_roadStrip->setVisible(narrow);
}

void NavBottom::resizeEvent(QResizeEvent *event)
{
    updateBarVisibility();
    QWidget::resizeEvent(event);
}

bool NavBottom::event(QEvent *event)
{
    // A back that the tab's stack could not take returns to the tab selected before;
    // without one it goes on to the navigator below the shell.
    if (isBackEvent(event) && !m_history.empty()) {
        const int previous = m_history.back();
        m_history.pop_back();
        // The tab being left is not remembered here; otherwise repeated backs would swap between
        // the same two tabs and never reach the older entries.
        select(previous, false);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace vorna
