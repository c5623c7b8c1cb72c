/*
 * Turns a typed expiry stamp or date into a calendar day and compares it with today. A quarter
 * letter with a year stands for the last day of that quarter, whether it comes from free text or
 * from separate fields. Text is tried as a stamp first, then as three separated numbers or an ISO
 * form.
 */
#include "cylinder_expiry.h"

#include "core/utils/clock.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorna {

namespace {

constexpr int kSoonDays = 90;

int lastMonthOfQuarter(const QChar letter)
{
    switch (letter.unicode()) {
    case u'B':
        return 6;
    case u'C':
        return 9;
    case u'D':
        return 12;
    // A and any unknown letter end in March.
    default:
        return 3;
    }
}

int centuryYear(int yy)
{
    // Two digits split at 30: 30 gives 2030 and 31 gives 1931.
    return yy > 30 ? 1900 + yy : 2000 + yy;
}

QDate endOfQuarter(const QChar letter, int year)
{
    // The first of the month is built just to learn the month's length: B with 2027 gives 30 June
    // 2027.
    const QDate first(year, lastMonthOfQuarter(letter), 1);
    return QDate(year, first.month(), first.daysInMonth());
}

std::optional<QDate> calendarDay(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> threeNumbers(const QStringList &parts)
{
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    const int a = numbers[0];
    const int b = numbers[1];
    int year = numbers[2];
    if (year < 100 && year >= 0)
        year = centuryYear(year);
    // Day first wins when both readings fit: 05/04/27 is 5 April 2027. In 04/25/27 the 25 cannot
    // be a month, so the month-first reading below gives 25 April.
    if (b >= 1 && b <= 12 && a >= 1 && a <= 31) {
        if (const auto date = calendarDay(year, b, a))
            return date;
    }
    if (a >= 1 && a <= 12 && b >= 1 && b <= 31)
        return calendarDay(year, a, b);
    return std::nullopt;
}

std::optional<QDate> isoDate(const QString &text)
{
    static const QRegularExpression basic(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    if (const QRegularExpressionMatch m = basic.match(text); m.hasMatch())
        return calendarDay(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid())
        return moment.toLocalTime().date();
    return std::nullopt;
}

}  // namespace

std::optional<QDate> tryParseExpiryDate(const QString &text)
{
    const QString normalised = text.trimmed().toUpper().simplified();
    if (normalised.isEmpty())
        return std::nullopt;
    QString compact = normalised;
    compact.remove(u' ');
    static const QRegularExpression stamp(QStringLiteral("[ABCD][\\s\\-.]*(\\d{2})"));
    if (const QRegularExpressionMatch m = stamp.match(compact); m.hasMatch())
        return endOfQuarter(m.captured(0).at(0), centuryYear(m.captured(1).toInt()));
    static const QRegularExpression separators(QStringLiteral("[/\\-.]"));
    const QStringList parts = normalised.split(separators);
    if (parts.size() == 3)
        return threeNumbers(parts);
    return isoDate(normalised);
}

QDate cylinderExpiryDate(const QString &quarter, const QString &year, const QDate &today)
{
    bool ok = false;
    int yy = year.trimmed().toInt(&ok, 10);
    // An unreadable or negative year falls back to the current one, as two digits.
    if (!ok || yy < 0)
        yy = today.year() % 100;
    const QChar letter = quarter.trimmed().isEmpty() ? QChar(u'A') : quarter.trimmed().at(0).toUpper();
    return endOfQuarter(letter, yy < 100 ? centuryYear(yy) : yy);
}

bool isExpiredOn(const QDate &expiry, const QDate &today)
{
    // The expiry day itself still counts as valid.
    return today > expiry;
}

MyCylinderStatus cylinderStatus(const QDate &expiry, const QDate &today)
{
    const qint64 days = today.daysTo(expiry);
    if (days < 0)
        return MyCylinderStatus::expired;
    // From 0 to 90 days left is soon; 91 is active.
    return days <= kSoonDays ? MyCylinderStatus::soon : MyCylinderStatus::active;
}

QDate deviceToday()
{
    // Local time is used so that the day changes at the device's midnight.
    return Clock::current().now().toLocalTime().date();
}

}  // namespace vorna
