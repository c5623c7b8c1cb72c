/*
 * Works out the date ranges of the presets and the way dates are shown. Dates come in and go out
 * as "yyyy-MM-dd" text and become a QDate only for calendar arithmetic. Nothing here throws: a
 * date that cannot be read or converted falls back to the text that was given.
 */
#include "noc_list_range.h"

#include "core/format/bikram_sambat.h"

#include <QStringList>

namespace vorna {

namespace {

// Shifts each ASCII digit to the same place in the Devanagari block, so '7' becomes U+096D;
// slashes and other characters stay.
QString nocDevanagari(QString text)
{
    for (QChar &c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(u'\u0966' + (c.unicode() - u'0'));
    }
    return text;
}

QString nocSlashed(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Gives an invalid QDate for a wrong number of parts, a part that is no number or a day that does
// not exist, such as 2023-02-30. Callers must therefore test the result.
QDate nocDateOf(const QString &text)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return {};
    bool ok[3] = {};
    const int year = parts[0].toInt(&ok[0]);
    const int month = parts[1].toInt(&ok[1]);
    const int day = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    return QDate(year, month, day);
}

}  // namespace

QString nocCalendarName(NocCalendar calendar)
{
    return calendar == NocCalendar::ad ? QStringLiteral("ad") : QStringLiteral("bs");
}

QString nocMarkName(NocMark mark)
{
    return mark == NocMark::stamp ? QStringLiteral("stamp") : QStringLiteral("signature");
}

QString nocDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::pair<QString, QString> rangeForPreset(NocRangePreset preset, const QString &today,
                                           NocCalendar calendar)
{
    const QDate day = nocDateOf(today);
    if (!day.isValid())
        return {today, today};
    switch (preset) {
    case NocRangePreset::today:
    case NocRangePreset::custom:
        return {today, today};
    case NocRangePreset::yesterday: {
        const QString before = nocDateText(day.addDays(-1));
        return {before, before};
    }
    case NocRangePreset::week:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, and the remainder by 7 turns Sunday
        // into 0. On Wednesday the 15th it goes back 3 days to Sunday the 12th; on a Sunday it
        // stays.
        return {nocDateText(day.addDays(-(day.dayOfWeek() % 7))), today};
    case NocRangePreset::month:
        if (calendar == NocCalendar::ad)
            return {nocDateText(QDate(day.year(), day.month(), 1)), today};
        // The month start is found by converting today, setting the day to 1 and converting back.
        // If either conversion has no result, the range is today alone.
        if (const std::optional<BikramSambatDate> bs = toBikramSambat(day)) {
            if (const std::optional<QDate> first =
                    fromBikramSambat(BikramSambatDate{bs->year, bs->month, 1}))
                return {nocDateText(*first), today};
        }
        return {today, today};
    }
    return {today, today};
}

QString formatNocDate(const QString &date, NocCalendar calendar, bool nepali)
{
    const QStringList parts = date.split(u'-');
    if (parts.size() != 3)
        return date;
    if (calendar == NocCalendar::ad) {
        const QString joined = parts.join(u'/');
        return nepali ? nocDevanagari(joined) : joined;
    }
    const std::optional<BikramSambatDate> bs = toBikramSambat(nocDateOf(date));
    if (!bs)
        return date;
    const QString text = nocSlashed(bs->year, bs->month, bs->day);
    return nepali ? nocDevanagari(text) : text;
}

// The validity tests matter because daysTo() gives 0 for an invalid date, which would pass the
// limit. In a common year, 1 January to 3 April is 92 days apart and still allowed; 4 April is
// not.
bool nocCustomRangeAllowed(const QDate &start, const QDate &end)
{
    return start.isValid() && end.isValid() && start <= end &&
           start.daysTo(end) <= kNocMaxRangeDays;
}

}  // namespace vorna
