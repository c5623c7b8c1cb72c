#pragma once

#include <QColor>
#include <QString>

#include <span>

namespace vorna {

// The seed of one palette: the two colours the whole theme is derived from.
struct VornaPaletteSeed final
{
    QString key;    // stored by the appearance state
    QString label;  // the English name on the palette card
    QColor primary;
    QColor accent;
};

// The eight palettes, in the order the appearance page shows them; "maroon" first.
std::span<const VornaPaletteSeed> vornaPalettes();

// The palette whose key equals key exactly; the "maroon" palette when none does.
const VornaPaletteSeed &vornaPaletteByKey(QStringView key);

}  // namespace vorna
