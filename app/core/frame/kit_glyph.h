#pragma once

#include "core/widget/kit/vorna_icon.h"

#include "core/theme/color_role.h"
#include <QWidget>

#include <optional>

namespace vorna {

// One Material icon as a widget of a fixed square size, drawn readable at the theme's mark
// ratio on the card and the page, or on the ground it is given.
class KitGlyph final : public QWidget
{
    Q_OBJECT

public:
    KitGlyph(VornaIcon icon, int size, ColorRole color, QWidget *parent = nullptr);

    const VornaIcon &icon() const { return m_icon; }
    void setIcon(VornaIcon icon);
    ColorRole color() const { return m_color; }
    void setColor(ColorRole color);
    void setGround(std::optional<ColorRole> ground);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaIcon m_icon;
    ColorRole m_color;
    std::optional<ColorRole> m_ground;
};

}  // namespace vorna
