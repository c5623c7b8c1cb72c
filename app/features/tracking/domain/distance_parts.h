#pragma once

#include <QString>

namespace vorna {

// A distance as it is written: a number in kilometres or in metres.
struct DistanceParts final
{
    bool km = false;
    QString text{};

    bool operator==(const DistanceParts &) const = default;
};

// From 950 m in kilometres to one decimal ("1", "1.3"); below, in metres rounded to 10 from
// 100 m up and to 5 below, at least the step ("5", "95", "950").
DistanceParts distancePartsFor(qint64 metres);

}  // namespace vorna
