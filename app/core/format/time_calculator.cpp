/*
 * Turns the time elapsed since a moment into one count of its largest fitting unit, with the rest
 * dropped.
 */
#include "core/format/time_calculator.h"

#include "core/format/format_to_locale.h"
#include "core/utils/clock.h"
#include "l10n/l10n.h"

namespace vorna {

QString timeAgo(const QWidget *context, const QDateTime &time)
{
    using Unit = QString (*)(const QWidget *);
    // Negative for a future time, so no threshold below is met; an invalid time gives 0 and ends
    // the same way.
    const qint64 elapsedMs = time.msecsTo(Clock::current().now());
    const qint64 days = elapsedMs / (24 * 3600 * 1000);
    const qint64 hours = elapsedMs / (3600 * 1000);
    const qint64 minutes = elapsedMs / (60 * 1000);
    qint64 n = 0;
    Unit one = nullptr;
    Unit many = nullptr;
    // The bounds are strict: 7 days stay "7 days" and 8 give 8 / 7 = 1 week, 365 days give 12
    // months and 366 give 1 year.
    if (days > 365) {
        n = days / 365, one = l10n::year, many = l10n::years;
    } else if (days > 30) {
        n = days / 30, one = l10n::month, many = l10n::months;
    } else if (days > 7) {
        n = days / 7, one = l10n::week, many = l10n::weeks;
    } else if (days >= 1) {
        n = days, one = l10n::day, many = l10n::days;
    } else if (hours >= 1) {
        n = hours, one = l10n::hour, many = l10n::hours;
    } else if (minutes >= 1) {
        n = minutes, one = l10n::minute, many = l10n::minutes;
    } else {
        return l10n::justNow(context);
    }
    return formatNumberBasedOnLocale(context, n) + u' ' + (n == 1 ? one : many)(context) + u' ' +
           l10n::ago(context);
}

}  // namespace vorna
