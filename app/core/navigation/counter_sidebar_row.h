#pragma once

#include "core/utils/clock.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <QVariantAnimation>

namespace vorna {

// An entry of the counter sidebar: a chip with the entry's icon, then (in the full body)
// its label on at most two lines; the rail shows the chip alone, its label in a tooltip
// beside the row 250 ms after the pointer comes. A selected row has a highlighted background and
// the selected chip and label.
class CounterSidebarRow final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString label{};
        bool selected = false;
        bool rail = false;
    };

    CounterSidebarRow(Args args, std::function<void()> onTap, QWidget *parent = nullptr);
    ~CounterSidebarRow() override;

    static constexpr int kSelectMs = 150;
    static constexpr std::chrono::milliseconds kRailTipDelay{250};

    bool isSelected() const { return m_args.selected; }
    // The highlight moves in over 150 ms (at once with reduced motion).
    void setSelected(bool selected);
    const QString &label() const { return m_args.label; }
    std::optional<bool> accessibleChecked() const override { return m_args.selected; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return !m_args.rail; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF chipRect() const;
    QRectF labelRect(qreal width) const;
    QFont labelFont() const;

    Args m_args;
    // 0 unselected to 1 selected.
    qreal m_highlight;
    QVariantAnimation m_highlightAnimation;
    Clock::TimerId m_tipTimer = 0;
};

}  // namespace vorna
