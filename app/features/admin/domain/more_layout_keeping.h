#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include <QStringList>

namespace vorna {

// edited: the ids this catalogue has, in their new order; stored: the list as the platform
// keeps it, which may name ids this catalogue lacks (a tile of a newer build, the survey tile
// while no survey is set). Those keep their place after the id that stood before them in
// stored (first when none did), so saving from an older catalogue erases nobody's tiles.
QStringList keepUnlistedIds(const QStringList &stored, const QStringList &edited);

// The same for a whole layout: the group order, each group's tiles, and the tile lists of
// groups this catalogue lacks, kept whole.
MoreTileLayout keepUnlistedIds(const MoreTileLayout &stored, const MoreTileLayout &edited);

}  // namespace vorna
