#include "eta_parts.h"

#include <algorithm>
#include <limits>

namespace vorna {

EtaParts etaPartsFor(qint64 seconds)
{
    // Rounded up without overflowing near the top of the range.
    const qint64 minutes = seconds <= 0 ? 0 : seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    const qint64 total = std::max<qint64>(minutes, 1);
    return {total / 60, total % 60};
}

}  // namespace vorna
