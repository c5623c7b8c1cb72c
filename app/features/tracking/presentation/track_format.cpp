/*
 * Turns the seconds and metres left into localised text: domain helpers split the number into
 * parts, and the wording is picked here by whether there are hours or the distance is in
 * kilometres.
 */
#include "track_format.h"

#include "features/tracking/domain/distance_parts.h"
#include "features/tracking/domain/eta_parts.h"

#include "l10n/l10n.h"

namespace vorna {

QString formatEta(const QWidget *context, qint64 seconds)
{
    const EtaParts parts = etaPartsFor(seconds);
    if (parts.hours == 0)
        return l10n::etaMinutesShort(context, parts.minutes);
    return l10n::trackEtaHours(context, parts.hours, parts.minutes);
}

QString formatDistance(const QWidget *context, qint64 metres)
{
    const DistanceParts parts = distancePartsFor(metres);
    return parts.km ? l10n::trackDistKm(context, parts.text)
                    : l10n::trackDistMeters(context, parts.text);
}

}  // namespace vorna
