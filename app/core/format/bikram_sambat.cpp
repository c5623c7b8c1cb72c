/*
 * Converts between Gregorian and Bikram Sambat dates by counting days from a fixed epoch through a
 * table of month lengths, and formats ISO-like date text from the result. Dates outside the table
 * have no conversion.
 */
#include "bikram_sambat.h"

#include "bikram_sambat_month_lengths.h"

#include <QStringList>

namespace vorna {

namespace {

// The Gregorian day of the table's very first day; it and the table's first row have to change
// together.
const QDate kBikramSambatEpoch(1943, 4, 14);

const char *const kBikramSambatMonthsEn[12] = {"Baisakh", "Jestha", "Asar",   "Shrawan",
                                               "Bhadra",  "Ashwin", "Kartik", "Mangsir",
                                               "Poush",   "Magh",   "Falgun", "Chaitra"};
const char16_t *const kBikramSambatMonthsNe[12] = {u"बैशाख", u"जेठ",   u"असार",   u"साउन",
                                                   u"भदौ",  u"असोज", u"कार्तिक", u"मंसिर",
                                                   u"पुस",   u"माघ",  u"फागुन",   u"चैत"};

// Shifts ASCII digits to the block starting at U+0966, so '7' becomes U+096D; other characters
// stay.
QString devanagariDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(u'\u0966' + (c.unicode() - u'0'));
    }
    return text;
}

}  // namespace

std::optional<BikramSambatDate> toBikramSambat(const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    // The count starts at 0: the epoch gives day 1 of month 1, and if the first month has 31 days,
    // a count of 31 leaves 0 and gives day 1 of month 2.
    qint64 days = kBikramSambatEpoch.daysTo(date);
    if (days < 0)
        return std::nullopt;
    for (int y = 0; y < kBikramSambatYears; ++y) {
        for (int m = 0; m < 12; ++m) {
            const int length = kBikramSambatMonthLengths[y][m];
            if (days < length)
                return BikramSambatDate{kBikramSambatFirstYear + y, m + 1, int(days) + 1};
            days -= length;
        }
    }
    return std::nullopt;
}

std::optional<QDate> fromBikramSambat(const BikramSambatDate &date)
{
    const int row = date.year - kBikramSambatFirstYear;
    // The row and month are checked before they index the table for the day's limit.
    if (row < 0 || row >= kBikramSambatYears || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > kBikramSambatMonthLengths[row][date.month - 1])
        return std::nullopt;
    // Day 1 adds nothing, which makes this the exact inverse of toBikramSambat().
    qint64 days = date.day - 1;
    for (int y = 0; y <= row; ++y) {
        const int months = y == row ? date.month - 1 : 12;
        for (int m = 0; m < months; ++m)
            days += kBikramSambatMonthLengths[y][m];
    }
    return kBikramSambatEpoch.addDays(days);
}

// Expects year-month-day. Text that does not split into three numbers, or names an invalid or
// uncovered date, comes back unchanged.
QString formatBusinessDateBs(const QString &text, bool nepali)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return text;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return text;
    }
    const std::optional<BikramSambatDate> bs =
        toBikramSambat(QDate(numbers[0], numbers[1], numbers[2]));
    if (!bs)
        return text;
    const QString month = nepali ? QString::fromUtf16(kBikramSambatMonthsNe[bs->month - 1])
                                 : QString::fromLatin1(kBikramSambatMonthsEn[bs->month - 1]);
    // Year 2081, month 1, day 5 gives "5 Baisakh 2081"; the year is padded to four digits.
    const QString formatted = QString::number(bs->day) + u' ' + month + u' ' +
                              QStringLiteral("%1").arg(bs->year, 4, 10, QLatin1Char('0'));
    return nepali ? devanagariDigits(formatted) : formatted;
}

}  // namespace vorna
