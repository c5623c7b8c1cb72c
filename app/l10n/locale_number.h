#pragma once

#include <QtCore/QString>

namespace vorna {

// An integer with thousands grouping ("#,##0"): Devanagari digits for the locale "ne",
// Latin digits otherwise. 56789 gives "56,789" or "५६,७८९".
QString groupedLocaleNumber(qint64 value, QStringView localeName);

// A run of ASCII digits, of any length, grouped and written as groupedLocaleNumber does.
QString groupedLocaleDigits(QStringView digits, QStringView localeName);

// The text with its ASCII digits written in the locale's digits ("ne": Devanagari), every
// other character kept: "00:59" gives "००:५९".
QString localeDigits(QStringView text, QStringView localeName);

}  // namespace vorna
