#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// A new stock movement as it is sent.
struct StockEntryRequest final
{
    QString brandId{};
    // "out" or "in".
    QString direction{};
    // "customer" or "company".
    QString counterparty{};
    qint64 qtyFull = 0;
    qint64 qtyHalf = 0;
    qint64 qtyEmpty = 0;
    std::optional<qint64> totalPrice{};
    QString note{};
    std::optional<QDateTime> occurredAt{};

    bool operator==(const StockEntryRequest &) const = default;
};

// The corrected figures of a movement.
struct StockEntryCorrection final
{
    qint64 qtyFull = 0;
    qint64 qtyHalf = 0;
    qint64 qtyEmpty = 0;
    QString note{};

    bool operator==(const StockEntryCorrection &) const = default;
};

// A change of the dealer's policy for one brand; each field only when set.
struct BrandPolicyChange final
{
    std::optional<bool> onSale{};
    std::optional<qint64> lowStockThreshold{};
    // Sends the threshold as null (no alert), whatever lowStockThreshold holds.
    bool clearThreshold = false;
    std::optional<bool> stockTracked{};
    std::optional<bool> sellsNew{};

    bool operator==(const BrandPolicyChange &) const = default;
};

}  // namespace vorna
