#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One brand line of a ledger entry: how many cylinders of a brand, full, half or empty.
struct CreditCylinderLineModel final
{
    QString brandName{};
    QString type = QStringLiteral("full");
    qint64 qty = 0;

    // "brandNameSnapshot", else "brandName"; a line without "type" is full.
    static CreditCylinderLineModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CreditCylinderLineModel &) const = default;
};

}  // namespace vorna
