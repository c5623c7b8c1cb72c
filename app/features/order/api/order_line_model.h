#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One line of an order or a quote: goods ("refill_exchange", "half_refill",
// "new_cylinder") or a charge the server adds ("delivery_fee", "exchange_fee", "discount").
struct OrderLineModel final
{
    QString kind{};
    qint64 qty = 1;
    qint64 unitPrice = 0;
    qint64 lineTotal = 0;
    std::optional<QString> brandId{};
    QString brandNameSnapshot{};
    std::optional<QString> returnedBrandId{};

    // Lenient; a number field holding a non-number throws ModelFormatError.
    static OrderLineModel fromMap(const nlohmann::ordered_json &map);
    // The request form: "kind", "brandId" (when set), "qty", "returnedBrandId" (when set).
    nlohmann::ordered_json toIntentMap() const;

    // One of the three kinds a customer orders.
    bool isGoods() const;
    static bool isGoodsKind(const QString &kind);

    bool operator==(const OrderLineModel &) const = default;
};

}  // namespace vorna
