/*
 * Turns what is typed or picked for a stock entry into values: text into a whole count, a calendar
 * day into a moment. Text goes through trimming, conversion to ASCII digits, the comma check and
 * the length check, in that order.
 */
#include "stock_entry_figures.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace vorna {

namespace {

// Keeps the value well inside qint64, which reaches 19 digits, so the conversion at the end cannot
// overflow.
constexpr int kStockCountMaxDigits = 15;

// Accepts "1,35,000" but not "1,35,00", whose last group is short.
bool groupedLikeRupees(const QString &digitsAndCommas)
{
    // 13,500 / 135,000 (thousands) and 1,35,000 (lakhs): the last group has three digits.
    static const QRegularExpression grouped(
        QStringLiteral("^(?:\\d{1,3}(?:,\\d{3})+|\\d{1,2}(?:,\\d{2})*,\\d{3})$"));
    return grouped.match(digitsAndCommas).hasMatch();
}

}  // namespace

TypedStockCount readTypedStockCount(QStringView text, bool grouping)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString ascii;
    ascii.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c == u',' && grouping) {
            ascii.append(c);
            continue;
        }
        // Gives the value of a decimal digit in any script, so a Devanagari five is stored as "5";
        // signs, points and letters give -1.
        const int digit = c.digitValue();
        if (digit < 0)
            return {.valid = false};
        ascii.append(QChar(u'0' + digit));
    }
    // Commas get this far only with grouping on. "1,35,000" passes and becomes "135000".
    if (ascii.contains(u',')) {
        if (!groupedLikeRupees(ascii))
            return {.valid = false};
        ascii.remove(u',');
    }
    // Measured after the commas are gone, so they do not count, but leading zeros do.
    if (ascii.size() > kStockCountMaxDigits)
        return {.valid = false};
    return {.valid = true, .value = ascii.toLongLong()};
}

QDateTime pickedStockDay(const QDate &day)
{
    // Nepal is 5:45 ahead of UTC, so 2 May 2024 stands for 18:15 UTC on 1 May, whatever the
    // device's own time zone.
    return QDateTime(day, QTime(0, 0), QTimeZone("Asia/Kathmandu"));
}

}  // namespace vorna
