#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QColor>

#include <functional>

namespace vorna {

// An icon of a fixed square size in a colour of the theme in force that the claim pages derive
// (the success green made readable on the card), which a colour role cannot name.
class ClaimGlyph final : public KitWidget
{
    Q_OBJECT

public:
    using Color = std::function<QColor(const VornaTheme &)>;

    ClaimGlyph(VornaIcon icon, int size, Color color, QWidget *parent = nullptr);

    // The success green, readable on the card surface.
    static QColor success(const VornaTheme &theme);

    const VornaIcon &icon() const { return m_icon; }
    QColor color() const { return m_color(theme()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaIcon m_icon;
    int m_size;
    Color m_color;
};

}  // namespace vorna
