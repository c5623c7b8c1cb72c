/*
 * Works out the amounts, quantities and dates the credit sheets suggest or accept. The functions
 * keep no state between calls and answer nullopt where there is nothing to suggest or the text is
 * no amount.
 */
#include "credit_sheet_rules.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

// Built once, on first use, and shared by both date functions.
const QTimeZone &nepalZone()
{
    static const QTimeZone zone("Asia/Kathmandu");
    return zone;
}

qint64 roundedHalfAway(long double value)
{
    return qint64(std::llround(value));
}

}  // namespace

std::optional<qint64> creditEntrySuggestedAmount(std::optional<qint64> rate,
                                                 const QString &direction, const QString &type,
                                                 qint64 totalQty)
{
    if (!rate || direction != QLatin1String("send") || totalQty == 0)
        return std::nullopt;
    long double factor = 1;
    if (type == QLatin1String("half"))
        factor = 0.5L;
    else if (type == QLatin1String("empty"))
        factor = 0;
    // 3 halves at 1,905 make 2,857.5, suggested as 2,858. An empty gives 0 and so no suggestion.
    const qint64 amount = roundedHalfAway((long double)totalQty * (long double)*rate * factor);
    if (amount <= 0)
        return std::nullopt;
    return amount;
}

std::optional<qint64> lendSuggestedDeposit(LendSheetMode mode, qint64 totalQty,
                                           std::optional<qint64> depositPerCylinder,
                                           qint64 depositHeld, qint64 lentOut)
{
    if (mode == LendSheetMode::lend) {
        if (!depositPerCylinder)
            return std::nullopt;
        return totalQty * *depositPerCylinder;
    }
    // Also keeps the division below from a zero divisor.
    if (lentOut <= 0 || depositHeld <= 0)
        return std::nullopt;
    // 2 of 3 lent with 1,000 held give 667; 5 of 3 would give 1,667 and are held to 1,000.
    const qint64 share =
        roundedHalfAway((long double)totalQty * (long double)depositHeld / (long double)lentOut);
    return std::clamp<qint64>(share, 0, depositHeld);
}

std::optional<qint64> lendSuggestedGas(LendSheetMode mode, qint64 totalQty,
                                       std::optional<qint64> rate)
{
    if (mode != LendSheetMode::lend || !rate || totalQty == 0)
        return std::nullopt;
    return totalQty * *rate;
}

qint64 creditEntryQuantity(const QString &text)
{
    bool whole = false;
    // A number too large for qint64 fails too and counts as 0; a minus sign is accepted.
    const qint64 quantity = text.trimmed().toLongLong(&whole);
    return whole ? quantity : 0;
}

std::optional<qint64> lendMoneyAmount(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool whole = false;
    const qint64 amount = trimmed.toLongLong(&whole);
    // toLongLong() reads "+5" as 5, so the plus is refused separately.
    if (!whole || amount < 0 || trimmed.startsWith(u'+'))
        return std::nullopt;
    return amount;
}

CreditEntryDays creditEntryDays(const QDateTime &now)
{
    // Nepal is at UTC+5:45, so 18:30 UTC is already 00:15 of the next day there.
    const QDate today = now.toTimeZone(nepalZone()).date();
    return {.first = today.addDays(-365), .last = today};
}

QDateTime creditEntryInstant(const QDate &day)
{
    // 10 May becomes 9 May, 18:15 UTC.
    return QDateTime(day, QTime(0, 0), nepalZone()).toUTC();
}

}  // namespace vorna
