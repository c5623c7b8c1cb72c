#pragma once

#include "counter_sidebar_mode.h"

#include "core/bloc/subscription.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantAnimation>

#include <optional>

namespace vorna {

class CounterSidebar;
class CounterTopBar;
class VornaNavigator;

// The desktop frame around the root navigator. On a wide window, while a tab shell is
// mounted, it draws a resizable sidebar with the role's entries on the left and the top
// bar above the page; otherwise it shows the page alone. Ctrl+Shift+S (or Ctrl+Meta+S)
// hides and shows the sidebar; its mode, the mode before hiding and the collapsed groups
// are kept in the key-value store.
class CounterShell final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kEdgeHandleWidth = 6;
    static constexpr int kCompactBelow = 160;
    static constexpr int kWidthAnimationMs = 240;

    // child: the root navigator.
    explicit CounterShell(QWidget *child, QWidget *parent = nullptr);
    ~CounterShell() override;

    // Whether the window is wide and a tab shell is mounted: pages then leave out their
    // own header bell.
    static bool showsChrome(const QWidget *context);

    bool chromeShown() const { return m_chrome; }
    // The chosen mode; none for automatic.
    std::optional<CounterSidebarMode> mode() const { return m_mode; }
    CounterSidebarMode effectiveMode() const;
    // The width the sidebar column goes to (the drag's while one runs).
    int sidebarWidth() const;
    bool sidebarCompact() const;
    CounterSidebar *sidebar() const { return m_sidebar; }
    CounterTopBar *topBar() const { return m_topBar; }
    QWidget *edgeHandle() const { return m_edge; }

    void setMode(CounterSidebarMode mode);
    // Full and icons swap; a hidden sidebar shows again.
    void toggleCompact();
    // Hides a shown sidebar, shows a hidden one.
    void toggleHidden();
    // The edge handle's drag: moves by dx, then snaps to the nearest mode at its end.
    void dragBy(qreal dx);
    void endDrag();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;

private:
    VornaNavigator *rootNavigator() const;
    void scheduleRebuild();
    void rebuild();
    void watchRouter();
    void placeFrame();
    void animateColumnTo(int width);
    void showSidebar();
    void toggleGroup(const QString &id);
    void readStored();
    QCoro::Task<void> onChromeShown();

    QWidget *m_child;
    QWidget *m_column;
    CounterSidebar *m_sidebar;
    QWidget *m_edge;
    CounterTopBar *m_topBar = nullptr;
    GetSetStorage m_storage;
    std::optional<CounterSidebarMode> m_mode;
    std::optional<CounterSidebarMode> m_lastVisible;
    QStringList m_collapsed;
    std::optional<qreal> m_dragWidth;
    std::optional<qreal> m_dragStartX;
    qreal m_columnWidth = 0;
    int m_windowWidth = 0;
    bool m_chrome = false;
    bool m_rebuildScheduled = false;
    QVariantAnimation m_widthAnimation;
    QPointer<VornaNavigator> m_watched;
    QMetaObject::Connection m_routerConnection;
    Subscription m_activeTab;
    Subscription m_identity;
    Subscription m_orders;
};

}  // namespace vorna
