/*
 * Computes the start and end days of a custom window and writes a day as text.
 */
#include "analytics_window.h"

#include <QString>

namespace vorna {

AnalyticsWindow AnalyticsWindow::lastWeek(QDate today)
{
    // Both ends count, so seven days are six steps: a window ending on the 10th starts on the 4th.
    return {.start = today.addDays(-(kDefaultDays - 1)), .end = today};
}

AnalyticsWindow AnalyticsWindow::withStart(QDate day) const
{
    AnalyticsWindow next{.start = day, .end = end};
    // A window of 400 days has its end pulled back by 35; a shorter one keeps it.
    if (next.start.daysTo(next.end) > kMaxSpanDays)
        next.end = next.start.addDays(kMaxSpanDays);
    return next;
}

AnalyticsWindow AnalyticsWindow::withEnd(QDate day) const
{
    AnalyticsWindow next{.start = start, .end = day};
    if (next.start.daysTo(next.end) > kMaxSpanDays)
        next.start = next.end.addDays(-kMaxSpanDays);
    return next;
}

QString isoDate(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace vorna
