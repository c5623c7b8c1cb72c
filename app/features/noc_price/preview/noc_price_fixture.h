#pragma once

#include <QByteArray>
#include <QDateTime>

namespace vorna {

// The fixture depots and prices of the fuel-price previews and tests: Kathmandu (12) with
// LPG, petrol and diesel, fetched lastFetchedAt; LPG with a year of weekly history.
QByteArray nocDepotsFixture();
QByteArray nocPricesFixture(const QDateTime &lastFetchedAt, int historyPoints = 6);

}  // namespace vorna
