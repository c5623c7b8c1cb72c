#include "noc_price_repository.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

namespace vorna {

using nlohmann::ordered_json;

std::vector<NocLocationModel> nocLocationsFromAnswer(const ordered_json &answer)
{
    return json_read::objects(answer, "locations", &NocLocationModel::fromMap);
}

QCoro::Task<std::vector<NocLocationModel>> NocPriceRepository::getLocations(bool fresh) const
{
    const ApiServiceV2 client = api();
    QString path = QStringLiteral("/noc-price/locations");
    if (!fresh) {
        const ordered_json answer = co_await client.get(std::move(path));
        co_return nocLocationsFromAnswer(answer);
    }
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    ordered_json query = {{"t", QString::number(now).toStdString()}};
    const ordered_json answer = co_await client.get(std::move(path), std::move(query));
    co_return nocLocationsFromAnswer(answer);
}

QCoro::Task<NocPriceModel> NocPriceRepository::getCurrentPrice(qint64 locationId) const
{
    const ApiServiceV2 client = api();
    ordered_json query = {{"location", QString::number(locationId).toStdString()}};
    const ordered_json answer =
        co_await client.get(QStringLiteral("/noc-price/current"), std::move(query));
    if (!answer.is_object())
        throw ModelFormatError("current");
    co_return NocPriceModel::fromMap(answer);
}

}  // namespace vorna
