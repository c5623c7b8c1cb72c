#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

namespace vorna {

// The signed-in agent's cash position: what the agent still holds for the dealer.
struct MyCashPositionModel final
{
    // Whole rupees; 0 when missing.
    qint64 unsettled = 0;

    bool operator==(const MyCashPositionModel &) const = default;

    // "collected" and "settled" are read and not kept.
    static MyCashPositionModel fromMap(const nlohmann::ordered_json &map);
};

}  // namespace vorna
