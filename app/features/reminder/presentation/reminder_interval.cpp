/*
 * Converts between day counts, drop-down entries and typed text, with fallback values instead of
 * errors.
 */
#include "reminder_interval.h"

#include <algorithm>

namespace vorna::reminder_interval {

int entryFor(int days)
{
    return std::find(kFixedDays.begin(), kFixedDays.end(), days) != kFixedDays.end() ? days
                                                                                     : kCustom;
}

int parseDays(const QString &text)
{
    bool ok = false;
    const qlonglong days = text.trimmed().toLongLong(&ok);
    if (!ok)
        return kDefaultDays;
    // Clamped before narrowing to int: 5000000000 gives 365 and -5 gives 0.
    return int(std::clamp<qlonglong>(days, 0, kMaxDays));
}

}  // namespace vorna::reminder_interval
