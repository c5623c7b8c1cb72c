#pragma once

#include "nav_tab_layout.h"
#include "route_table.h"
#include "shell_hooks.h"

#include "core/bloc/subscription.h"
#include "core/bloc/value_notifier.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace vorna {

class DeferredLibrary;
class HeightFold;
class VornaBottomNavBar;
class VornaNavigator;
class VornaRoadStrip;

// The home of a signed-in user (route "/NavBottom"): one tab per main area of the active
// role, each with its own stack of pages, and the bottom bar between them (hidden on wide
// windows, where the counter shell's sidebar takes its place). Tabs are indexed by the
// role's layout; a tab whose page has no route yet is not offered, and selecting it does
// nothing.
class NavBottom final : public QWidget, public RetainedPage
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<int> initialTab{};
        bool openSavedAddresses = false;
    };

    static constexpr int kHistoryLimit = 5;
    static constexpr int kTabChangeMs = 200;
    static constexpr int kBarFoldMs = 200;
    static constexpr std::chrono::seconds kSupportBadgePeriod{45};

    explicit NavBottom(Args args, QWidget *parent = nullptr);
    ~NavBottom() override;

    // initialTab from the query "initialTab" (an integer), else from an integer extra;
    // openSavedAddresses when the query's "openSavedAddresses" is "true".
    static Args argsFrom(const RouteState &state);
    // "/NavBottom" again while this shell shows: the same shell unless openSavedAddresses
    // differs; a new initialTab in the layout is selected after the frame.
    bool retainFor(const RouteState &state) override;

    // The selected tab while a shell is mounted; none before the first and after the last.
    static ValueNotifier<std::optional<int>> &activeTab();
    // The most recently started shell that is still mounted; null when none is.
    static NavBottom *current();
    // popToShell, then jumpToTab.
    static void showTab(int index);
    // After the next frame the mounted shell selects index when its layout offers it then.
    static void jumpToTab(int index);
    // Pops the root navigator until the shell's page is on top (or only one page is left).
    static void popToShell();
    // The shell's own libraries of the pages its deferred tabs show: the role pages of the
    // dealer's and the agent's tabs, the administrators' pages of theirs. A test may put a
    // library of its own in the place of either.
    static DeferredLibrary &rolePages();
    static DeferredLibrary &adminPages();

    int selectedIndex() const { return m_selected; }
    NavLayout layout() const { return m_layout; }
    const std::vector<NavTabSpec> &tabs() const { return navTabsOf(m_layout); }
    int tabCount() const { return int(tabs().size()); }
    // Whether the layout has index and its page exists.
    bool offers(int index) const;
    // The tab's page stack; null until the tab is first shown, and while a deferred tab's
    // library loads.
    VornaNavigator *tabNavigator(int index) const;
    VornaBottomNavBar *bar() const { return m_bar; }
    // Above the bar while the user has orders under way; null otherwise.
    VornaRoadStrip *roadStrip() const { return m_roadStrip; }
    // "nav_", the active role, "_linked" in agent mode or "_unlinked": a change gives fresh
    // tab stacks.
    const QString &stacksKey() const { return m_stacksKey; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void onIdentity();
    void updateRoadStrip();
    void updateBarVisibility();
    void showSelected();
    QWidget *makeTabPage(const NavTabSpec &tab);
    VornaNavigator *makeTabStack(const QString &route, QWidget *parent) const;
    // A tap, a jump or back: selects index when it is offered; re-selecting pops its stack.
    void select(int index, bool remember = true);
    // index when offered, else the first offered tab.
    void selectOrFirst(int index);
    void onSelected();
    int homeIndex() const;
    void afterFrame(std::function<void()> callback);
    void runAfterFrame();
    void firstFrame();
    void startSupportBadge();
    void showSupportBadge();
    QCoro::Task<void> announcePushSound();
    QCoro::Task<void> fetchAddresses();
    QCoro::Task<void> openSavedAddressesPage();

    Args m_args;
    // Looked up once the shell is made.
    const ShellHooks m_hooks;
    const RouteTable &m_routes;
    QVBoxLayout *m_column;
    QStackedWidget *m_stack;
    QWidget *m_emptyPage;
    VornaBottomNavBar *m_bar;
    // The bar folds away on wide windows.
    HeightFold *m_barFold;
    VornaRoadStrip *m_roadStrip = nullptr;
    std::map<int, QWidget *> m_tabPages;
    NavLayout m_layout = NavLayout::customer;
    QString m_stacksKey;
    int m_selected = 0;
    std::vector<int> m_history;
    std::optional<QString> m_lastRoleKey;
    std::optional<bool> m_lastAgent;
    std::vector<std::function<void()>> m_afterFrame;
    bool m_afterFrameScheduled = false;
    Clock::TimerId m_supportTimer = 0;
    Subscription m_supportBadge;
    Subscription m_identity;
    Subscription m_orders;
};

// Completes when the shell's library of role pages is loaded; start-up awaits it.
QCoro::Task<void> preloadNavBottomPages();

}  // namespace vorna
