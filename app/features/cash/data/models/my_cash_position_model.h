#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// The signed-in agent's collected cash not yet handed to the business, in rupees.
struct MyCashPositionModel final
{
    qint64 unsettled = 0;

    // 0 when missing; a number field of another kind throws ModelFormatError.
    static MyCashPositionModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const MyCashPositionModel &) const = default;
};

}  // namespace vorna
