/*
 * Turns a JSON object into progress field by field. A distance or time that is absent or of the
 * wrong kind leaves just its own field empty; the rest is still read.
 */
#include "track_progress.h"

#include "track_readers.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<TrackProgress> TrackProgress::fromMap(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return TrackProgress{.remainingM = track_read::integer(value, "remainingM"),
                         .remainingS = track_read::integer(value, "remainingS"),
                         .approx = json_read::unlessFalse(value, "approx"),
                         .arrived = json_read::trueOnly(value, "arrived")};
}

}  // namespace vorna
