#pragma once

#include <QDate>

namespace vorna {

// The rules of a custom analytics window, counted in calendar days (never in seconds, which
// a change of the clock's offset would shift).
struct AnalyticsWindow final
{
    static constexpr int kDefaultDays = 7;      // the last seven days, today included
    static constexpr int kMaxSpanDays = 365;
    static constexpr int kMaxBackDays = 1095;

    QDate start;
    QDate end;

    // Today minus 6 days to today.
    static AnalyticsWindow lastWeek(QDate today);
    static QDate earliestStart(QDate today) { return today.addDays(-kMaxBackDays); }
    // A new start; the end follows when the window would span more than 365 days.
    AnalyticsWindow withStart(QDate day) const;
    // A new end; the start follows when the window would span more than 365 days.
    AnalyticsWindow withEnd(QDate day) const;

    bool operator==(const AnalyticsWindow &) const = default;
};

// A date as YYYY-MM-DD, the year padded to four digits.
QString isoDate(QDate date);

}  // namespace vorna
