#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One movement of the dealer's stock ledger: cylinders of one brand sent out or received.
struct StockMovementModel final
{
    QString id{};
    QString brandId{};
    // The brand's name when the movement was written.
    QString brandNameSnapshot{};
    // "out" (sent) or "in" (received).
    QString direction = QStringLiteral("out");
    qint64 qtyFull = 0;
    qint64 qtyHalf = 0;
    qint64 qtyEmpty = 0;
    // What a purchase cost, in rupees.
    std::optional<qint64> totalPrice{};
    QString counterpartyLabel{};
    // The order whose delivery made the movement.
    std::optional<QString> orderId{};
    QString note{};
    QDateTime occurredAt{};

    // Texts in their text form; numbers truncated towards zero, 0 when missing; a number
    // field of another kind throws ModelFormatError. "occurredAt" unreadable or missing: the
    // clock's now.
    static StockMovementModel fromMap(const nlohmann::ordered_json &map);

    bool isSent() const { return direction == QLatin1String("out"); }

    bool operator==(const StockMovementModel &) const = default;
};

}  // namespace vorna
