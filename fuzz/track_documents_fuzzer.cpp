// Arbitrary bytes as an answer of the tracking endpoints: one order's track and a fleet
// list, read as the repository reads them. The readers never refuse a document.
#include "features/tracking/data/models/delivery_track_model.h"
#include "features/tracking/data/models/fleet_item.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        return 0;
    }
    const vorna::DeliveryTrackModel track = vorna::DeliveryTrackModel::fromMap(answer);
    if (track.pollSeconds < vorna::DeliveryTrackModel::kMinPollSeconds ||
        track.pollSeconds > vorna::DeliveryTrackModel::kMaxPollSeconds)
        std::abort();
    if (track.route && track.route->polyline.isEmpty())
        std::abort();
    (void)(track.withShare(true) == track);
    for (const vorna::FleetItem &item :
         vorna::json_read::objects(answer, "items", vorna::FleetItem::fromMap)) {
        if (item.agentPhone && item.agentPhone->isEmpty())
            std::abort();
    }
    return 0;
}
