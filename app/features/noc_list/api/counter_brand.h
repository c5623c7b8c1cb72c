#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One brand the dealer sells at the counter, with its stock of full cylinders when known.
struct CounterBrand final
{
    QString brandId{};
    QString brandName{};
    std::optional<qint64> full{};  // none when the server gives no count (not 0)
    bool sellsRefill = true;
    bool sellsHalf = false;
    bool sellsNew = false;

    // Lenient: texts "" when absent, "full" truncated, refills unless false, half and new
    // only when true.
    static CounterBrand fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CounterBrand &) const = default;
};

}  // namespace vorna
