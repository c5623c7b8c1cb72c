#pragma once

#include <QtCore/QString>

namespace vorna {

// An integer with thousands grouping ("#,##0"): Devanagari digits for the locale "ne",
// Latin digits otherwise. 56789 gives "56,789" or "५६,७८९".
QString groupedLocaleNumber(qint64 value, QStringView localeName);

}  // namespace vorna
