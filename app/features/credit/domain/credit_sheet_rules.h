#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// What the lend sheet does: lend cylinders, take them back, or keep their deposit.
enum class LendSheetMode { lend, takeBack, keep };

// The amount a credit entry suggests for totalQty cylinders at rate: only for cylinders sent
// ("send") at a rate, a full one at the rate, a half at half of it, an empty at nothing,
// rounded half away from zero; none unless above 0.
std::optional<qint64> creditEntrySuggestedAmount(std::optional<qint64> rate,
                                                 const QString &direction, const QString &type,
                                                 qint64 totalQty);

// The deposit the lend sheet suggests: lending, totalQty at the deposit per cylinder; taking
// back or keeping, the share totalQty of lentOut has of the deposit held, rounded half away
// from zero and kept between 0 and the deposit held.
std::optional<qint64> lendSuggestedDeposit(LendSheetMode mode, qint64 totalQty,
                                           std::optional<qint64> depositPerCylinder,
                                           qint64 depositHeld, qint64 lentOut);

// The gas a lend suggests putting on the account: lending only, at a rate, totalQty × rate.
std::optional<qint64> lendSuggestedGas(LendSheetMode mode, qint64 totalQty,
                                       std::optional<qint64> rate);

// A quantity field of the entry sheet: its trimmed text as a whole number, 0 for anything
// else (blank, letters, a decimal point, digit grouping).
qint64 creditEntryQuantity(const QString &text);

// A money field of the lend sheet: blank is 0, a whole number of at least 0 is taken, and
// anything else ("1,500", "-5", "12.5") is no amount.
std::optional<qint64> lendMoneyAmount(const QString &text);

// The days an entry may be dated: from 365 days before today to today, both as Nepal's
// calendar has them at now.
struct CreditEntryDays final
{
    QDate first;
    QDate last;
};
CreditEntryDays creditEntryDays(const QDateTime &now);

// A picked day as the instant an entry carries: the start of that day in Nepal, whatever the
// machine's own time zone (east of Nepal the machine's midnight falls on the day before).
QDateTime creditEntryInstant(const QDate &day);

}  // namespace vorna
