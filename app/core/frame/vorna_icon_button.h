#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <optional>

namespace vorna {

// A tappable icon from the icon font, square, optionally on a filled circle: star ratings,
// call controls. Its label is the tooltip and the name screen readers announce.
class VornaIconButton final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        qreal iconSize = 24;
        // The icon's colour; without a circle it is made readable on its ground, the card
        // and the page unless ground names another (an app bar's brand).
        ColorRole color = ColorRole::accent;
        std::optional<ColorRole> ground{};
        std::optional<ColorRole> circle{};
        qreal circleSize = 40;
        int side = 48;
        QString label{};
        std::function<void()> onTap{};
    };

    explicit VornaIconButton(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    void setIcon(VornaIcon icon);
    void setLabel(const QString &label);
    void setGround(std::optional<ColorRole> ground);
    QColor iconColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

}  // namespace vorna
