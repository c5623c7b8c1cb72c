#pragma once

#include <QString>

#include <optional>

namespace vorna {

// An amount typed into the prices sheet or the new-item sheet: digits with at most one
// decimal point (blanks around it allowed), never a sign, an exponent, "nan" or "inf".
std::optional<double> parseOfferingAmount(const QString &text);

// An amount as the sheet shows it: a whole amount as its digits (1500), a fraction with its
// point (1450.5).
QString offeringAmountText(double amount);

// A stock count: digits only; none for anything else.
std::optional<qint64> parseStockCount(const QString &text);

}  // namespace vorna
