#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One of the customer's own cylinders with its expiry stamp: the quarter letter A to D and
// the year as typed.
struct MyCylinderModel final
{
    QString brandName{};
    QString nickname{};
    QString quarter{};
    QString year{};

    nlohmann::ordered_json toMap() const;
    static MyCylinderModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const MyCylinderModel &) const = default;
};

}  // namespace vorna
