#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <functional>

namespace vorna {

// A control that shows a flag the screen owns and reports taps as the opposite flag.
// progress() runs from 0 (off) to 1 (on), animated unless motion is reduced.
class KitToggle : public KitWidget
{
    Q_OBJECT

public:
    using OnChanged = std::function<void(bool)>;

    KitToggle(bool value, OnChanged onChanged, int durationMs, QEasingCurve curve,
              QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setOnChanged(OnChanged onChanged) { m_onChanged = std::move(onChanged); }
    qreal progress() const { return m_progress; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    bool accessibleActionEnabled() const override { return acceptsTaps() && bool(m_onChanged); }
    void accessiblePress() override { tap(); }
    std::optional<bool> accessibleChecked() const override { return m_value; }

protected:
    // Whether taps report; a disabled control reports nothing.
    virtual bool acceptsTaps() const { return true; }
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tap();

    bool m_value = false;
    qreal m_progress = 0;
    OnChanged m_onChanged;
    QVariantAnimation m_animation;
};

// QEasingCurve for the kit's standard curve, cubic (0.2, 0, 0, 1).
QEasingCurve standardEasing();

}  // namespace vorna
