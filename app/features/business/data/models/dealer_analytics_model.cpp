/*
 * Turns the server's analytics answer into a model and gives each range its wire name. fromMap()
 * reads the two lists through strictObjects() and the overall figures from the nested "totals". A
 * list, totals or figure of the wrong kind ends the read with ModelFormatError, so the caller gets
 * a whole model or none.
 */
#include "dealer_analytics_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The objects of a list, read in order; other elements are skipped. Absent or null: none;
// anything but a list fails.
template <typename Read> auto strictObjects(const ordered_json &map, const char *key, Read read)
{
    // The element type is whatever read returns; the call inside decltype is not evaluated, and
    // map only supplies an argument of the right type.
    std::vector<decltype(read(map))> items;
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return items;
    if (!value->is_array())
        throw ModelFormatError(key);
    for (const ordered_json &item : *value) {
        if (item.is_object())
            items.push_back(read(item));
    }
    return items;
}

// A number rounded to the nearest integer, halves away from zero.
qint64 roundedNumber(const ordered_json &map, const char *key)
{
    const double value = json_read::strictNumber(map, key, 0);
    // The bound lies just below the largest qint64, about 9.22e18, because llround() has no
    // defined result for a value that does not fit. Within it, 12.5 becomes 13 and -12.5 becomes
    // -13.
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        throw ModelFormatError(key);
    return qint64(std::llround(value));
}

}  // namespace

QString analyticsRangeName(AnalyticsRange range)
{
    switch (range) {
    case AnalyticsRange::daily:
        return QStringLiteral("daily");
    case AnalyticsRange::weekly:
        return QStringLiteral("weekly");
    case AnalyticsRange::monthly:
        return QStringLiteral("monthly");
    case AnalyticsRange::yearly:
        return QStringLiteral("yearly");
    // Leaves the switch for the last return, which also gives a value outside the enum a name.
    // With no default label, a compiler can warn when a new range has no case.
    case AnalyticsRange::custom:
        break;
    }
    return QStringLiteral("custom");
}

DealerAnalyticsModel DealerAnalyticsModel::fromMap(const ordered_json &map)
{
    DealerAnalyticsModel model;
    model.byDay = strictObjects(map, "byDay", [](const ordered_json &item) {
        return DealerAnalyticsDayModel{.date = json_read::text(item, "date"),
                                       .orderCount = json_read::strictWholeNumber(item, "orderCount", 0),
                                       .revenue = json_read::strictNumber(item, "revenue", 0)};
    });
    // Stands in for absent or null totals, so that the figures below fall back to 0. It is static
    // and both choices are existing objects, so the reference binds without copying the JSON.
    static const ordered_json noTotals = ordered_json::object();
    const ordered_json *totalsValue = json_read::member(map, "totals");
    if (totalsValue && !totalsValue->is_null() && !totalsValue->is_object())
        throw ModelFormatError("totals");
    const ordered_json &totals =
        totalsValue && totalsValue->is_object() ? *totalsValue : noTotals;
    model.orderCount = json_read::strictWholeNumber(totals, "orderCount", 0);
    model.revenue = json_read::strictNumber(totals, "revenue", 0);
    model.from = json_read::text(map, "from");
    model.to = json_read::text(map, "to");
    // Revenue is rounded here but keeps its fraction in byDay: 99.5 becomes 100 in a point and
    // stays 99.5 in a day.
    model.series = strictObjects(map, "series", [](const ordered_json &item) {
        return DealerAnalyticsPointModel{
            .key = json_read::text(item, "key"),
            .orderCount = json_read::strictWholeNumber(item, "orderCount", 0),
            .revenue = roundedNumber(item, "revenue")};
    });
    model.avgPrice = roundedNumber(totals, "avgPrice");
    model.activeCustomers = json_read::strictWholeNumber(totals, "activeCustomers", 0);
    return model;
}

// Compares the date as text, so it must be written just as in the rows. The pointer leads into
// byDay and is valid only while this model lives and that list is unchanged.
const DealerAnalyticsDayModel *DealerAnalyticsModel::day(const QString &date) const
{
    for (const DealerAnalyticsDayModel &row : byDay) {
        if (row.date == date)
            return &row;
    }
    return nullptr;
}

}  // namespace vorna
