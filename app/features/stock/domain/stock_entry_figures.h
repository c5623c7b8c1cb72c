#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>

#include <optional>

namespace vorna {

// What a count field of the stock entry holds: blank, a whole number of 0 or more, or text
// that is neither (a minus sign, letters, a fraction), which the sheet refuses.
struct TypedStockCount final
{
    bool valid = true;
    // None for a blank field.
    std::optional<qint64> value{};

    bool operator==(const TypedStockCount &) const = default;
};

// The typed text, blanks around it ignored. Digits of any script count; with grouping,
// commas between groups of digits as they are written in rupees (13,500 and 1,35,000) are
// allowed. Numbers beyond 15 digits are refused.
TypedStockCount readTypedStockCount(QStringView text, bool grouping = false);

// The moment a day picked for an entry stands for: its midnight in Nepal.
QDateTime pickedStockDay(const QDate &day);

}  // namespace vorna
