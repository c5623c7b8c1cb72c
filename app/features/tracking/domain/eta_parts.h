#pragma once

#include <QtGlobal>

namespace vorna {

// A time to go in whole hours and minutes (0 to 59).
struct EtaParts final
{
    qint64 hours = 0;
    qint64 minutes = 0;

    bool operator==(const EtaParts &) const = default;
};

// The seconds in minutes rounded up, at least 1.
EtaParts etaPartsFor(qint64 seconds);

}  // namespace vorna
