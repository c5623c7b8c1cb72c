/*
 * Works out counts, prices and lookups from the cart, the quote and the brands of one till state.
 * Nothing is stored: the methods walk the vectors again at each call, so their answers follow the
 * fields at once. The prices come from the quote alone and are none as long as there is no quote.
 */
#include "counter_sale_state.h"

#include <algorithm>

namespace vorna {

namespace {

const QString kCounterNewCylinder = QStringLiteral("new_cylinder");
const QString kCounterRefill = QStringLiteral("refill_exchange");

}  // namespace

std::vector<OrderLineModel> CounterSaleLoaded::lines() const
{
    std::vector<OrderLineModel> result;
    result.reserve(cart.size());
    for (const CounterCartLine &line : cart)
        result.push_back(line.toLine());
    return result;
}

qint64 CounterSaleLoaded::itemCount() const
{
    qint64 count = 0;
    for (const CounterCartLine &line : cart)
        count += line.qty;
    return count;
}

qint64 CounterSaleLoaded::qtyOf(const QString &brandId) const
{
    qint64 count = 0;
    for (const CounterCartLine &line : cart) {
        if (line.brandId == brandId)
            count += line.qty;
    }
    return count;
}

bool CounterSaleLoaded::hasNewCylinder() const
{
    return std::any_of(cart.begin(), cart.end(), [](const CounterCartLine &line) {
        return line.kind == kCounterNewCylinder;
    });
}

bool CounterSaleLoaded::hasUnlendable() const
{
    // False for an empty cart too, so emptiness has to be checked apart. A half refill makes this
    // true while hasNewCylinder stays false.
    return std::any_of(cart.begin(), cart.end(),
                       [](const CounterCartLine &line) { return line.kind != kCounterRefill; });
}

std::optional<qint64> CounterSaleLoaded::lendGasPrice() const
{
    if (!quote)
        return std::nullopt;
    // A total of 900 with an exchange charge of 200 gives 700; a charge of 1000 gives 0. For a
    // negative total the upper bound becomes 0, because std::clamp needs a lower bound that is not
    // above the upper one.
    const qint64 total = quote->totals.grandTotal;
    return std::clamp(total - quote->totals.exchangeCharge, qint64(0), std::max(total, qint64(0)));
}

std::optional<qint64> CounterSaleLoaded::lineTotalOf(const CounterCartLine &line) const
{
    if (!quote)
        return std::nullopt;
    for (const OrderLineModel &priced : quote->lines) {
        if (priced.brandId == line.brandId && priced.kind == line.kind)
            return priced.lineTotal;
    }
    // A line the quote does not hold has no price, which is not the same as a price of 0.
    return std::nullopt;
}

const CounterCartLine *CounterSaleLoaded::lineFor(const QString &key) const
{
    const auto found = std::find_if(cart.begin(), cart.end(),
                                    [&](const CounterCartLine &line) { return line.key() == key; });
    // The pointer leads into the cart of this very state: it ends with the state or with a change
    // to the vector.
    return found == cart.end() ? nullptr : &*found;
}

const CounterBrand *CounterSaleLoaded::brandFor(const QString &brandId) const
{
    const auto found = std::find_if(brands.begin(), brands.end(), [&](const CounterBrand &brand) {
        return brand.brandId == brandId;
    });
    return found == brands.end() ? nullptr : &*found;
}

}  // namespace vorna
