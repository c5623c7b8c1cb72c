/*
 * Reads a track's agent, leaving it to the caller what a missing one means.
 */
#include "track_agent.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<TrackAgent> TrackAgent::fromMap(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    std::optional<QString> phone = json_read::optionalText(value, "phone");
    // Turned into none, so a phone that has a value is never an empty text.
    if (phone && phone->isEmpty())
        phone.reset();
    return TrackAgent{.name = json_read::text(value, "name"), .phone = std::move(phone)};
}

}  // namespace vorna
