#pragma once

#include "vorna_theme.h"

#include <QString>

namespace vorna {

// Derives the set of a palette (maroon for an unknown key) for one brightness and contrast
// level. Pure; every call builds a new set.
VornaTheme buildVornaTheme(const QString &paletteKey, bool highContrast, bool dark);

// The same set, built once per palette key, brightness and contrast level and then shared
// for the life of the process: the same object for every identical request.
const VornaTheme &vornaThemeFor(const QString &paletteKey, bool highContrast, bool dark);

}  // namespace vorna
