#pragma once

#include "counter_sidebar_mode.h"

#include <QWidget>

#include <functional>

namespace vorna {

class KitPressable;

// The sidebar's mode menu: a transparent layer over the window that closes the menu on
// any click, and a card just below its anchor with the three modes, a check mark on the
// mode in force. The card takes the keyboard focus; Escape closes it.
class CounterSidebarModeMenu final : public QWidget
{
    Q_OBJECT

public:
    CounterSidebarModeMenu(QWidget *anchor, CounterSidebarMode mode,
                           std::function<void(CounterSidebarMode)> pick);

    KitPressable *row(CounterSidebarMode mode) const;
    QWidget *card() const { return m_card; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_anchor;
    QWidget *m_card;
    std::vector<std::pair<CounterSidebarMode, KitPressable *>> m_rows;
};

}  // namespace vorna
