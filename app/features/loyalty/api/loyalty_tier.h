#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// The customer's tier, named in both languages.
struct LoyaltyTier final
{
    QString name{};
    QString nameNe{};

    // Texts in their text form; "earnRate" must be a number when present (ModelFormatError).
    static LoyaltyTier fromMap(const nlohmann::ordered_json &map);

    // nameNe in Nepali when it is not empty, else name.
    QString displayName(bool nepali) const { return nepali && !nameNe.isEmpty() ? nameNe : name; }

    bool operator==(const LoyaltyTier &) const = default;
};

}  // namespace vorna
