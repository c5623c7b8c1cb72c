/*
 * Fetches the ads of a placement and posts their impressions and clicks, with one request per
 * method. Each coroutine takes its client and builds its path before it first suspends, keeps both
 * as locals across the await, and does not use the repository object afterwards.
 */
#include "ad_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<AdModel>> AdRepository::getAds(QString placement, QString dealerId) const
{
    const ApiServiceV2 client = api();
    ordered_json query = {{"placement", placement.toStdString()}};
    if (!dealerId.isEmpty())
        query["dealerId"] = dealerId.toStdString();
    const QString path = QStringLiteral("/ads");
    const ordered_json answer = co_await client.get(path, std::move(query));
    co_return json_read::objects(answer, "ads", AdModel::fromMap);
}

QCoro::Task<void> AdRepository::recordImpression(QString adId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("ads"), adId, QStringLiteral("impression")});
    co_await client.post(path);
}

QCoro::Task<void> AdRepository::recordClick(QString adId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("ads"), adId, QStringLiteral("click")});
    co_await client.post(path);
}

}  // namespace vorna
