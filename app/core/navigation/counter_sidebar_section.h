#pragma once

#include "core/widget/kit/kit_pressable.h"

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

    bool isExpanded() const { return m_expanded; }
    bool chevronShown() const { return !m_expanded || underMouse(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_title;
    bool m_expanded;
};

}  // namespace vorna
