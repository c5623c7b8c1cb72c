#pragma once

#include <QString>

namespace vorna {

// The asset bundle beside the executable: <executable folder>/data/vorna_assets.
QString assetBundleDirectory();

// Registers the bundle's Oxanium faces and Material Icons fonts with the font database, once per
// process and folder, and makes "oxanium" fall back to Noto Sans Devanagari. Returns how many faces
// were registered by this call; a missing folder or file registers nothing.
int loadBundledFonts(const QString &bundleDirectory = assetBundleDirectory());

// The two halves of loadBundledFonts, for a start-up that registers the rest of the text
// faces and the icon fonts, compressed and slower to read, once the first screen is drawn.
int loadBundledTextFonts(const QString &bundleDirectory);
int loadBundledIconFonts(const QString &bundleDirectory);

// The faces the splash's first frame draws (Oxanium SemiBold and Bold), for a start-up
// that registers the other weights once that frame is drawn; each file is read once.
int loadFirstScreenTextFonts(const QString &bundleDirectory);

}  // namespace vorna
