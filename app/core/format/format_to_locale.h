#pragma once

#include <QtCore/QString>

class QWidget;

namespace vorna {

// Whether the localizations above context are Nepali.
bool isNepali(const QWidget *context);

// The `rs` label, a space and the amount: "#,##0" when whole, else "#,##0.00" rounded half
// away from zero, in the language's digits. Rounding works on the decimal value (the text
// as written, or the shortest digits of the double), so 2.675 gives 2.68 and large amounts
// keep their paisa; a huge amount shows all its digits. A text that is no decimal number,
// and a number that is not finite, follow the label unchanged.
QString npr(const QWidget *context, double value);
QString npr(const QWidget *context, const QString &value);

// An integer with "#,##0" grouping in the language's digits: 56789 gives "56,789" or "५६,७८९".
QString formatNumberBasedOnLocale(const QWidget *context, qint64 n);

// The text with its ASCII digits in the language's digits: "1 / 4" gives "१ / ४" in Nepali.
QString formatDigitsBasedOnLocale(const QWidget *context, const QString &text);

// Nepali: upper case; English: lower case.
QString formatTextBasedOnLocale(const QWidget *context, const QString &text);

}  // namespace vorna
