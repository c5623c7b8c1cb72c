/*
 * Maps a fuel key to its label, its unit and the address of its public page.
 */
#include "noc_fuel_vocabulary.h"

#include "features/noc_price/api/noc_price_model.h"

#include "core/config/dot_env.h"
#include "l10n/l10n.h"

namespace vorna {

TextKey nocFuelLabel(const QString &fuel)
{
    if (fuel == QLatin1String(kNocFuelPetrol))
        return &l10n::nocFuelPetrol;
    if (fuel == QLatin1String(kNocFuelDiesel))
        return &l10n::nocFuelDiesel;
    // Any key other than petrol and diesel gets this label, so the caller has a text for every
    // key.
    return &l10n::nocFuelLpg;
}

TextKey nocUnitLabel(const QString &fuel)
{
    if (fuel == QLatin1String(kNocFuelLpg))
        return &l10n::nocUnitCylinder;
    return &l10n::nocUnitLitre;
}

QString nocFuelPriceUrl(const QString &fuel)
{
    QString site = DotEnv::isInitialized()
                       ? DotEnv::env().value(QStringLiteral("VORNA_NOC_SITE_URL")).trimmed()
                       : QString();
    // An empty result tells the caller that there is no page to open.
    if (site.isEmpty() || site == u"null")
        return {};
    while (site.endsWith(u'/'))
        site.chop(1);
    // Only LPG has a slug unlike its key: "lpg" ends in "/fuel-prices/lp-gas", "diesel" in
    // "/fuel-prices/diesel".
    const QString slug = fuel == QLatin1String(kNocFuelLpg) ? QStringLiteral("lp-gas") : fuel;
    return site + QStringLiteral("/fuel-prices/") + slug;
}

}  // namespace vorna
