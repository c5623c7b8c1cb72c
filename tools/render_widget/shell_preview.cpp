/*
 * Builds the app's navigation shells as previews, with fake hooks and plain title pages for the
 * tabs. buildShellPreview reads the role, the width and the number of orders out of the target's
 * name and makes a ShellPreview, which fills its route table, puts a navigator in the right frame
 * and goes to the first location. For wide targets it then runs the event loop between steps,
 * because the mode, the menu and the search act on a shell that should already have its size.
 */
#include "shell_preview.h"

#include "core/bloc/provider.h"
#include "core/navigation/counter_search_results.h"
#include "core/navigation/counter_shell.h"
#include "core/navigation/counter_sidebar_toggle.h"
#include "core/navigation/counter_top_bar.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/nav_bottom_routes.h"
#include "core/navigation/nav_tab_layout.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/app_theme_data.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"
#include "fake_shell_hooks.h"
#include "kit_renderer.h"
#include "preview_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// A tab's page: its title on the page background.
class PreviewTabPage final : public QWidget
{
public:
    PreviewTabPage(const QString &title, QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->addWidget(new KitText({.text = title, .style = [](const VornaTheme &theme) {
                                           return xlSemibold(theme.textPrimary);
                                       }}));
        column->addStretch(1);
    }

protected:
    // A plain QWidget subclass paints no background of its own. The colour is looked up at each
    // paint, so a theme change needs only a repaint.
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), AppThemeData::of(this).pageBackground);
    }
};

class ShellPreview final : public QWidget
{
public:
    ShellPreview(UserType role, bool wide, int ongoingOrders, const RenderOptions &options,
                 QWidget *parent)
        : QWidget(parent)
        , m_hooks(PreviewEnvironment::of(parent).keep(std::make_unique<test::FakeShellHooks>(
              test::FakeShellHooks::Values{.role = role, .ongoingOrders = ongoingOrders})))
    {
        // The sidebar keeps its mode in the key-value store, which is the target's own and
        // empty: each preview starts from the automatic mode with every group open.
        m_hooks.provideTo(this);
        // Pages for the four layouts are registered whatever the role is, so the tabs find theirs
        // in each case. The label is copied into the builder, which runs later, and is resolved
        // against the parent at that time.
        for (const NavLayout layout :
             {NavLayout::admin, NavLayout::dealer, NavLayout::agent, NavLayout::customer}) {
            for (const NavTabSpec &tab : navTabsOf(layout)) {
                m_routes.add(tab.route, [label = tab.label](const RouteState &, QWidget *parent) {
                    return new PreviewTabPage(label(parent), parent);
                });
            }
        }
        addNavBottomRoutes(m_routes);
        m_navigator = new VornaNavigator(m_routes);
        appNavigator().attach(m_navigator);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The navigator is made without a parent: the wide branch hands it to the shell, the
        // narrow one adopts it here. Only the wide branch sets m_frame, so frame() is null for a
        // narrow preview.
        if (wide) {
            m_frame = new CounterShell(m_navigator, this);
            layout->addWidget(m_frame);
        } else {
            m_navigator->setParent(this);
            layout->addWidget(m_navigator);
        }
        m_navigator->go(QStringLiteral("/NavBottom?initialTab=1"));
        setFixedHeight(options.size.height());
    }

    CounterShell *frame() const { return m_frame; }

private:
    // Kept by the environment: the shell reads them until its last child is gone.
    test::FakeShellHooks &m_hooks;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    CounterShell *m_frame = nullptr;
};

void settlePreview()
{
    // Work that queues more work gets up to twenty rounds; processEvents does not wait for timers
    // that are not yet due.
    for (int turn = 0; turn < 20; ++turn)
        QApplication::processEvents();
}

}  // namespace

QStringList shellPreviewTargets()
{
    return {QStringLiteral("nav_bottom"),           QStringLiteral("nav_bottom_dealer"),
            QStringLiteral("nav_bottom_orders"),    QStringLiteral("counter_shell_orders"),
            QStringLiteral("counter_shell"),        QStringLiteral("counter_shell_rail"),
            QStringLiteral("counter_shell_hidden"), QStringLiteral("counter_mode_menu"),
            QStringLiteral("counter_search"),       QStringLiteral("counter_search_empty")};
}

QWidget *buildShellPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // The tests below look only at how a name starts and ends, so without this check a name such
    // as nav_bottom_x would pass as a customer's shell.
    if (!shellPreviewTargets().contains(target))
        return nullptr;
    if (target.startsWith(QLatin1String("nav_bottom"))) {
        const UserType role =
            target.endsWith(QLatin1String("dealer")) ? UserType::business : UserType::customer;
        return new ShellPreview(role, false, target.endsWith(QLatin1String("orders")) ? 2 : 0,
                                options, host);
    }
    // A customer with two orders under way, else a dealer.
    const bool orders = target.endsWith(QLatin1String("orders"));
    auto *preview = new ShellPreview(orders ? UserType::customer : UserType::business, true,
                                     orders ? 2 : 0, options, host);
    // The host gets its final size before events run, as the width decides whether the shell shows
    // its chrome.
    host->resize(options.size);
    settlePreview();
    CounterShell *frame = preview->frame();
    if (target.endsWith(QLatin1String("rail")))
        frame->setMode(CounterSidebarMode::icons);
    if (target.endsWith(QLatin1String("hidden")))
        frame->setMode(CounterSidebarMode::hidden);
    // Lets a change of mode take effect before chromeShown is asked.
    settlePreview();
    // A narrow picture shows the page alone, as the app does.
    if (!frame->chromeShown())
        return preview;
    if (target == QLatin1String("counter_mode_menu"))
        frame->topBar()->toggle()->openMenu();
    // No settling follows, so what the text or the menu queues is left to the caller's event loop.
    if (target.startsWith(QLatin1String("counter_search")))
        frame->topBar()->search()->editor()->setText(
            target.endsWith(QLatin1String("empty")) ? QStringLiteral("zzz") : QStringLiteral("s"));
    return preview;
}

}  // namespace vorna::render
