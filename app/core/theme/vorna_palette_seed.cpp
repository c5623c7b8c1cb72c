/*
 * Holds the fixed table of palette seeds and looks them up by key. Both functions hand out views
 * into one static table, so callers own nothing and may keep the result.
 */
#include "vorna_palette_seed.h"

#include "vorna_colors.h"

#include <array>

namespace vorna {

std::span<const VornaPaletteSeed> vornaPalettes()
{
    // Built on the first call and kept until the program exits.
    static const std::array<VornaPaletteSeed, 8> palettes{{
        {QStringLiteral("maroon"), QStringLiteral("Maroon & Gold"), hexColor(0x854847),
         hexColor(0xF0CA77)},
        {QStringLiteral("forest"), QStringLiteral("Forest & Brass"), hexColor(0x2F5D45),
         hexColor(0xD9A94A)},
        {QStringLiteral("indigo"), QStringLiteral("Indigo & Amber"), hexColor(0x3B4C86),
         hexColor(0xE8A93B)},
        {QStringLiteral("teal"), QStringLiteral("Teal & Coral"), hexColor(0x256D68),
         hexColor(0xE8836A)},
        {QStringLiteral("plum"), QStringLiteral("Plum & Rose"), hexColor(0x6B3E5E),
         hexColor(0xE0A5B0)},
        {QStringLiteral("golden"), QStringLiteral("Cylinder Gold"), hexColor(0x6B4A1E),
         hexColor(0xF2C14E)},
        {QStringLiteral("red"), QStringLiteral("Cylinder Red"), hexColor(0x9E2B25),
         hexColor(0xF0CA77)},
        {QStringLiteral("blue"), QStringLiteral("Cylinder Blue"), hexColor(0x1E3A5F),
         hexColor(0xF0CA77)},
    }};
    return palettes;
}

const VornaPaletteSeed &vornaPaletteByKey(QStringView key)
{
    const std::span<const VornaPaletteSeed> palettes = vornaPalettes();
    for (const VornaPaletteSeed &seed : palettes) {
        // The comparison is case-sensitive: "teal" finds its palette, while "Teal" falls through
        // to the default.
        if (seed.key == key)
            return seed;
    }
    // The fallback is whichever entry stands first, so reordering the table changes the default.
    return palettes.front();
}

}  // namespace vorna
