#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A dealer's rule for one cylinder brand.
struct BrandPolicy final
{
    QString brandId = {};
    // The dealer deals in the brand.
    bool accepted = false;
    // The dealer sells new cylinders of the brand.
    bool sellsNew = false;
    // Replaces the offering's default exchange charge for this brand.
    std::optional<qint64> exchangeChargeOverride = {};

    // Lenient; a non-number override throws ModelFormatError.
    static BrandPolicy fromMap(const nlohmann::ordered_json &map);
    // All four keys; the override as null when there is none.
    nlohmann::ordered_json toMap() const;

    bool operator==(const BrandPolicy &) const = default;
};

}  // namespace vorna
