#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// The windows the server computes figures for, in this order; the name goes on the wire.
enum class AnalyticsRange { daily, weekly, monthly, yearly, custom };

QString analyticsRangeName(AnalyticsRange range);

// One point of the earning trend.
struct DealerAnalyticsPointModel final
{
    QString key{};
    qint64 orderCount = 0;
    qint64 revenue = 0;  // rounded, halves away from zero

    bool operator==(const DealerAnalyticsPointModel &) const = default;
};

// One calendar day (YYYY-MM-DD) of the window.
struct DealerAnalyticsDayModel final
{
    QString date{};
    qint64 orderCount = 0;
    double revenue = 0;

    bool operator==(const DealerAnalyticsDayModel &) const = default;
};

// The server's figures for one window. Strict: a "byDay" or "series" that is not a list,
// "totals" that is not an object, or a figure that is not a number throws ModelFormatError.
struct DealerAnalyticsModel final
{
    std::vector<DealerAnalyticsDayModel> byDay{};
    qint64 orderCount = 0;
    double revenue = 0;
    QString from{};
    QString to{};
    std::vector<DealerAnalyticsPointModel> series{};
    qint64 avgPrice = 0;  // rounded, halves away from zero
    qint64 activeCustomers = 0;

    static DealerAnalyticsModel fromMap(const nlohmann::ordered_json &map);
    // The first row of the day, or null.
    const DealerAnalyticsDayModel *day(const QString &date) const;
    bool operator==(const DealerAnalyticsModel &) const = default;
};

}  // namespace vorna
