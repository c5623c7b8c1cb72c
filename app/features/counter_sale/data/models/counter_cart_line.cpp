/*
 * Builds the key that identifies a cart line and the order line that is sent for it.
 */
#include "counter_cart_line.h"

namespace vorna {

QString CounterCartLine::keyOf(const QString &brandId, const QString &kind)
{
    return brandId + u'|' + kind;
}

OrderLineModel CounterCartLine::toLine() const
{
    const bool newCylinder = kind == QLatin1String("new_cylinder");
    // A refill of brand "b12" names "b12" as the returned brand; a new cylinder names none.
    return {.kind = kind,
            .qty = qty,
            .unitPrice = 0,
            .lineTotal = 0,
            .brandId = brandId,
            .brandNameSnapshot = QString(),
            .returnedBrandId = newCylinder ? std::nullopt : std::optional<QString>(brandId)};
}

}  // namespace vorna
