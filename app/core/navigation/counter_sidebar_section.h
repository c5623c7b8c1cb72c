#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <QVariantAnimation>

namespace vorna {

// The header of a group in the full sidebar: its title in capitals and a chevron that
// points right while the group is collapsed and down while it is open; the chevron shows
// while collapsed or under the pointer. A tap collapses or opens the group.
class CounterSidebarSection final : public KitPressable
{
    Q_OBJECT

public:
    CounterSidebarSection(QString title, bool expanded, std::function<void()> onTap,
                          QWidget *parent = nullptr);

    static constexpr int kTurnMs = 200;
    static constexpr int kFadeMs = 150;

    bool isExpanded() const { return m_expanded; }
    // The chevron turns a quarter over 200 ms (at once with reduced motion).
    void setExpanded(bool expanded);
    bool chevronShown() const { return !m_expanded || underMouse(); }
    // The group's open state for assistive technology.
    std::optional<bool> accessibleExpanded() const override { return m_expanded; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void animate(QVariantAnimation &animation, qreal &value, qreal target, int ms);

    QString m_title;
    bool m_expanded;
    // 0 pointing right, 1 pointing down.
    qreal m_turn;
    // 0 hidden, 1 shown.
    qreal m_chevron;
    QVariantAnimation m_turnAnimation;
    QVariantAnimation m_chevronAnimation;
};

}  // namespace vorna
