/*
 * Parses typed numbers, ignoring blanks around them.
 */
#include "admin_catalog_input.h"

#include <cmath>

namespace vorna {

std::optional<qint64> catalogWholeNumber(const QString &text)
{
    // ok tells a typed 0 from a refusal, since toLongLong gives 0 for both.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> catalogPositiveNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace vorna
