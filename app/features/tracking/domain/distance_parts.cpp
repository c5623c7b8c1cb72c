/*
 * Picks the unit and rounding step for a distance, then writes the number in integer arithmetic,
 * so no floating-point error reaches the text.
 */
#include "distance_parts.h"

#include <algorithm>

namespace vorna {

namespace {

// value ÷ step rounded half away from zero, for step > 0.
qint64 roundedDivision(qint64 value, qint64 step)
{
    const qint64 whole = value / step;
    const qint64 rest = value % step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        return whole + (value < 0 ? -1 : 1);
    return whole;
}

}  // namespace

DistanceParts distancePartsFor(qint64 metres)
{
    // 949 rounds to "950" metres, while 950 makes 10 tenths, written "1"; 1250 makes 13 tenths,
    // "1.3".
    if (metres >= 950) {
        const qint64 tenths = roundedDivision(metres, 100);
        const QString text = tenths % 10 == 0
                                 ? QString::number(tenths / 10)
                                 : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
        return {.km = true, .text = text};
    }
    const qint64 step = metres >= 100 ? 10 : 5;
    // The lower bound lifts 2 m, which rounds to 0, and negative distances to 5.
    const qint64 value = std::max(roundedDivision(metres, step) * step, step);
    return {.km = false, .text = QString::number(value)};
}

}  // namespace vorna
