/*
 * Supplies fixed JSON answers for the depot list and the current prices. The depots are a literal,
 * while the prices are assembled so that the caller can set the fetch time and the length of the
 * LPG history.
 */
#include "noc_price_fixture.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

// The entries differ in completeness on purpose of the readers: two have coordinates, and depot 5
// has no "nameNe".
QByteArray nocDepotsFixture()
{
    return QByteArrayLiteral(R"({"locations": [
        {"id": 12, "name": "Kathmandu", "nameNe": "काठमाडौं",
         "coordinates": {"latitude": 27.7172, "longitude": 85.3240}},
        {"id": 7, "name": "Pokhara", "nameNe": "पोखरा",
         "coordinates": {"latitude": 28.2096, "longitude": 83.9856}},
        {"id": 3, "name": "Birgunj", "nameNe": "वीरगञ्ज"},
        {"id": 4, "name": "Biratnagar", "nameNe": "विराटनगर"},
        {"id": 5, "name": "Nepalgunj"},
        {"id": 6, "name": "Dhangadhi", "nameNe": "धनगढी"}]})");
}

QByteArray nocPricesFixture(const QDateTime &lastFetchedAt, int historyPoints)
{
    ordered_json history = ordered_json::array();
    const QDateTime newest = QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    // Entries run from newest to oldest, a week apart. A count of 0 leaves the array empty.
    for (int i = 0; i < historyPoints; ++i) {
        // Gives a repeatable zigzag between 1800 and 1900: the first five prices are 1800, 1850,
        // 1900, 1825 and 1875, then the cycle starts again.
        const double price = 1850 + ((i * 37) % 5 - 2) * 25.0;
        history.push_back({{"price", price},
                           {"priceDate", newest.addDays(-7 * i).toString(Qt::ISODate).toStdString()},
                           {"change", i % 3 == 0 ? "down" : (i % 3 == 1 ? "up" : "none")}});
    }
    // The three fuels carry less and less: petrol has no "unit", and diesel has neither a previous
    // price, a date nor a history. Converting the fetch time to UTC gives its text the trailing
    // "Z".
    const ordered_json answer = {
        {"location", {{"id", 12}, {"name", "Kathmandu"}}},
        {"lastFetchedAt", lastFetchedAt.toUTC().toString(Qt::ISODate).toStdString()},
        {"fuels",
         {{{"fuel", "lpg"},
           {"price", 1850},
           {"unit", "cylinder"},
           {"previousPrice", 1900},
           {"change", "down"},
           {"priceDate", "2026-12-01T00:00:00Z"},
           {"lastUpdatedAt", "2026-12-01T06:15:00Z"},
           {"history", history}},
          {{"fuel", "petrol"},
           {"price", 171.5},
           {"previousPrice", 169},
           {"change", "up"},
           {"priceDate", "2026-11-16T00:00:00Z"},
           {"history",
            {{{"price", 171.5}, {"priceDate", "2026-11-16T00:00:00Z"}, {"change", "up"}},
             {{"price", 169}, {"priceDate", "2026-10-01T00:00:00Z"}}}}},
          {{"fuel", "diesel"}, {"price", 158}, {"change", "none"}}}}};
    return QByteArray::fromStdString(answer.dump());
}

}  // namespace vorna
