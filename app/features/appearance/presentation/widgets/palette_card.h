#pragma once

#include "core/theme/vorna_palette_seed.h"
#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One palette on the appearance page: its primary and accent swatches, its label on one
// line and, while selected, a check mark and a 2 px border in the palette's primary colour
// (as that palette draws it on a card of the brightness in force).
class PaletteCard final : public KitPressable
{
    Q_OBJECT

public:
    PaletteCard(VornaPaletteSeed seed, std::function<void()> onTap, QWidget *parent = nullptr);

    const VornaPaletteSeed &seed() const { return m_seed; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The palette's primary colour on a card of the brightness in force.
    QColor markColor() const;

    std::optional<bool> accessibleChecked() const override { return m_selected; }
    QSize sizeHint() const override;

    static constexpr int cardHeight = 95;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaPaletteSeed m_seed;
    bool m_selected = false;
};

}  // namespace vorna
