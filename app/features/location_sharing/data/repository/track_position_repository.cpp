/*
 * Posts a batch of position fixes for one order and returns the server's parsed answer.
 */
#include "track_position_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<PositionPostResult>
TrackPositionRepository::postPositions(QString orderId, std::vector<GeoFix> fixes) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("orders"), orderId, QStringLiteral("track"), QStringLiteral("position")});
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    // The order must be kept, because the answer names refused points by their index.
    for (const GeoFix &fix : fixes)
        points.push_back(fix.toJson());
    nlohmann::ordered_json body = {{"points", std::move(points)}};
    const nlohmann::ordered_json answer = co_await client.post(path, std::move(body));
    // Parsing starts only with an object; a null or an array throws here and is not taken for an
    // empty result.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return PositionPostResult::fromMap(answer);
}

}  // namespace vorna
