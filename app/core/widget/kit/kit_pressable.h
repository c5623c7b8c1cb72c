#pragma once

#include "kit_widget.h"

#include <functional>

namespace vorna {

// A painted control that acts on a tap: a left click released inside it, or Space or
// Enter while it has keyboard focus. It takes focus with Tab, shows a focus ring while it
// has it from the keyboard (KitWidget::paintFocusRing) and stands on the accessibility tree as a
// button; subclasses paint the rest.
class KitPressable : public KitWidget
{
    Q_OBJECT

public:
    explicit KitPressable(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // Disabled: drawn as the subclass says, no taps, not reachable with Tab.
    bool isTapEnabled() const { return m_tapEnabled && bool(m_onTap); }
    void setTapEnabled(bool enabled);
    void tap();

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleActionEnabled() const override { return isTapEnabled(); }
    void accessiblePress() override { tap(); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_tapEnabled = true;
};

}  // namespace vorna
