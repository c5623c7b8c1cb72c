#pragma once

#include "core/widget/kit/kit_widget.h"

#include "core/utils/clock.h"

#include <QVariantAnimation>

#include <array>
#include <functional>
#include <optional>

class QPainterPath;

namespace vorna {

// The tap area of cards, rows and texts: it holds one child and draws ink under it, a
// hover tint, a pressed highlight and a splash that grows from the press point, clipped to
// its rounded corners. Screen readers see a button whenever a tap or long-press action is
// set. Desktop meanings: Space or Enter taps, a right click is a long press.
class VornaInkWell final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onTap{};
        std::function<void()> onLongPress{};
        qreal borderRadius = 0;
        // Radii of the top-left, top-right, bottom-right and bottom-left corners where they
        // differ (a row at the top or bottom of a rounded card); absent: borderRadius.
        std::optional<std::array<qreal, 4>> cornerRadii{};
    };

    explicit VornaInkWell(Args args, QWidget *child = nullptr, QWidget *parent = nullptr);
    ~VornaInkWell() override;

    void setArgs(Args args);
    const Args &args() const { return m_args; }
    // Replaces (and deletes) the child; the child fills the ink well.
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    bool hasAction() const { return bool(m_args.onTap) || bool(m_args.onLongPress); }
    bool isPressed() const { return m_pressed; }
    // How far the splash has grown, from 0 to 1.
    qreal splashProgress() const { return m_splash; }

    QAccessible::Role accessibleRole() const override;
    bool accessibleActionEnabled() const override { return bool(m_args.onTap); }
    void accessiblePress() override;

    static constexpr int longPressMs = 500;
    static constexpr int splashMs = 300;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPainterPath shape() const;
    void applyFocusPolicy();
    void cancelPress();
    void cancelLongPressTimer();

    Args m_args;
    QWidget *m_child = nullptr;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_longPressed = false;
    QPointF m_origin;
    qreal m_splash = 0;
    QVariantAnimation m_splashAnimation;
    std::optional<Clock::TimerId> m_longPressTimer;
};

}  // namespace vorna
