#pragma once

#include <QString>

namespace vorna {

// The asset bundle beside the executable: <executable folder>/data/vorna_assets.
QString assetBundleDirectory();

// Registers the bundle's Oxanium faces and Material Icons fonts with the font database, once per
// process and folder, and makes "oxanium" fall back to Noto Sans Devanagari. Returns how many faces
// were registered by this call; a missing folder or file registers nothing.
int loadBundledFonts(const QString &bundleDirectory = assetBundleDirectory());

}  // namespace vorna
