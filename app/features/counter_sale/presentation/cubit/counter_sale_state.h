#pragma once

#include "features/counter_sale/data/models/counter_cart_line.h"
#include "features/noc_list/api/counter_brand.h"
#include "features/noc_list/api/counter_regular.h"
#include "features/order/api/order_quote_model.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace vorna {

struct CounterSaleInitial final
{
    bool operator==(const CounterSaleInitial &) const = default;
};
struct CounterSaleLoading final
{
    bool operator==(const CounterSaleLoading &) const = default;
};
struct CounterSaleError final
{
    QString code;

    bool operator==(const CounterSaleError &) const = default;
};

// The till with its cart and the server's price for it.
struct CounterSaleLoaded final
{
    std::vector<CounterBrand> brands{};
    std::vector<CounterRegular> regulars{};
    bool canLend = true;  // as the till was loaded; never refreshed
    // In insertion order, one line per key: an updated line keeps its place, a removed and
    // added one goes to the end.
    std::vector<CounterCartLine> cart{};
    std::optional<OrderQuoteModel> quote{};
    bool quoting = false;
    std::optional<QString> quoteError{};
    bool saving = false;

    // The cart's lines as order lines, in cart order.
    std::vector<OrderLineModel> lines() const;
    qint64 itemCount() const;
    // All kinds of the brand together.
    qint64 qtyOf(const QString &brandId) const;
    bool hasNewCylinder() const;
    // Anything but a refill exchange: it cannot be lent.
    bool hasUnlendable() const;
    // The price of the gas alone: the grand total less the exchange charge, held to
    // 0..grand total; none without a quote.
    std::optional<qint64> lendGasPrice() const;
    // The total of the quote's first line of the same brand and kind.
    std::optional<qint64> lineTotalOf(const CounterCartLine &line) const;
    const CounterCartLine *lineFor(const QString &key) const;
    const CounterBrand *brandFor(const QString &brandId) const;

    bool operator==(const CounterSaleLoaded &) const = default;
};

// The state of the till holder: Initial, Loading, Error with the code, or Loaded for good.
struct CounterSaleState final
{
    std::variant<CounterSaleInitial, CounterSaleLoading, CounterSaleError, CounterSaleLoaded> value;

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }

    bool operator==(const CounterSaleState &) const = default;
};

}  // namespace vorna
