#pragma once

#include "counter_sidebar_mode.h"

#include "core/utils/clock.h"
#include "core/widget/kit/kit_pressable.h"

#include <QPointer>

namespace vorna {

// The top bar's sidebar button: a glyph of the sidebar in its mode. A tap toggles between
// full and icons (or shows a hidden sidebar); a secondary click, a long press (half a
// second), the context-menu key or assistive technology's menu action opens the mode menu.
class CounterSidebarToggle final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        CounterSidebarMode mode = CounterSidebarMode::full;
        std::function<void()> toggle{};
        std::function<void(CounterSidebarMode)> setMode{};
    };

    explicit CounterSidebarToggle(Args args, QWidget *parent = nullptr);
    ~CounterSidebarToggle() override;

    void setMode(CounterSidebarMode mode);
    CounterSidebarMode mode() const { return m_args.mode; }
    // The mode menu over the window; returns it.
    QWidget *openMenu();
    // The open menu; null when none is.
    QWidget *menu() const { return m_menu; }

    QSize sizeHint() const override;
    bool accessibleHasMenu() const override { return true; }
    void accessibleShowMenu() override { openMenu(); }

    static constexpr std::chrono::milliseconds kLongPress{500};

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relabel();

    void cancelLongPress();

    Args m_args;
    QPointer<QWidget> m_menu;
    Clock::TimerId m_longPress = 0;
    // The press became a long press: its release is no tap.
    bool m_pressedLong = false;
};

}  // namespace vorna
