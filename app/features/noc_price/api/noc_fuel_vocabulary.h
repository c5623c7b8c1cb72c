#pragma once

#include "l10n/text_key.h"

#include <QString>

#include <array>

class QWidget;

namespace vorna {

// The three fuels in the order the screens show them.
inline constexpr std::array<const char *, 3> kNocFuels{"lpg", "petrol", "diesel"};

// "LPG", "Petrol", "Diesel".
TextKey nocFuelLabel(const QString &fuel);
// "per cylinder (14.2 kg)" for LPG, "per litre" otherwise.
TextKey nocUnitLabel(const QString &fuel);
// The Corporation's public price page of the fuel: its web address (the setting
// VORNA_NOC_SITE_URL) and "/fuel-prices/" with the fuel's slug; empty while the setting is
// not there.
QString nocFuelPriceUrl(const QString &fuel);

}  // namespace vorna
