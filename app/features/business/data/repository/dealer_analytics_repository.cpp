/*
 * Asks the server for one dealer's figures over a range and turns the JSON answer into a model; a
 * failed call or an answer of the wrong shape reaches the caller as an exception.
 */
#include "dealer_analytics_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<DealerAnalyticsModel> DealerAnalyticsRepository::fetch(QString dealerId,
                                                                   AnalyticsRange range,
                                                                   QString from, QString to) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json query = {{"range", analyticsRangeName(range).toStdString()}};
    if (range == AnalyticsRange::custom) {
        query["from"] = from.toStdString();
        query["to"] = to.toStdString();
    }
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("analytics")});
    const nlohmann::ordered_json answer = co_await client.get(path, std::move(query));
    // An array, a string or null is refused here, before fromMap looks for its fields.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return DealerAnalyticsModel::fromMap(answer);
}

}  // namespace vorna
