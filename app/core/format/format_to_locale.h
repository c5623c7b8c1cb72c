#pragma once

#include <QtCore/QString>

class QWidget;

namespace vorna {

// Whether the localizations above context are Nepali.
bool isNepali(const QWidget *context);

// The `rs` label, a space and the amount: "#,##0" when whole, else "#,##0.00", in the
// language's digits. A text that is no decimal number follows the label unchanged.
QString npr(const QWidget *context, double value);
QString npr(const QWidget *context, const QString &value);

// An integer with "#,##0" grouping in the language's digits: 56789 gives "56,789" or "५६,७८९".
QString formatNumberBasedOnLocale(const QWidget *context, qint64 n);

// Nepali: upper case; English: lower case.
QString formatTextBasedOnLocale(const QWidget *context, const QString &text);

}  // namespace vorna
