/*
 * Sends the fuel-price requests and turns the JSON answers into models. A method takes a client
 * from api(), waits for the answer and passes it to the model's fromMap, mostly after checking
 * that it is an object. Sync and import wrap the status in a member and go through statusInside,
 * whereas the status request answers with the status itself. Nothing is kept between calls.
 */
#include "noc_price_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/utils/clock.h"

namespace vorna {

using nlohmann::ordered_json;

std::vector<NocLocationModel> nocLocationsFromAnswer(const ordered_json &answer)
{
    // Both branches of getLocations end here, so fresh and ordinary answers are read by the same
    // rules.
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
    // The time makes the address differ from one millisecond to the next: 1700000000000 is sent as
    // t=1700000000000.
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    // The double braces matter: a list of pairs that begin with a string becomes a JSON object,
    // here with the one member "t".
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
    // A list or null fails here instead of reaching fromMap as a price document.
    if (!answer.is_object())
        throw ModelFormatError("current");
    co_return NocPriceModel::fromMap(answer);
}

namespace {

// Expects {"status": {...}}; a missing, null or non-object member throws, so the caller never gets
// a default status in its place.
NocSyncStatusModel statusInside(const ordered_json &answer)
{
    const ordered_json *status = json_read::member(answer, "status");
    if (!status || !status->is_object())
        throw ModelFormatError("status");
    return NocSyncStatusModel::fromMap(*status);
}

}  // namespace

QCoro::Task<NocSyncStatusModel> NocPriceRepository::getSyncStatus() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/admin/noc-price/status"));
    // Here "status" in the error names the whole answer, not a member of it.
    if (!answer.is_object())
        throw ModelFormatError("status");
    co_return NocSyncStatusModel::fromMap(answer);
}

QCoro::Task<NocSyncStatusModel> NocPriceRepository::syncNow() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.post(QStringLiteral("/admin/noc-price/sync"));
    co_return statusInside(answer);
}

QCoro::Task<NocSyncStatusModel> NocPriceRepository::importNocBody(ordered_json body) const
{
    const ApiServiceV2 client = api();
    const ordered_json answer =
        co_await client.post(QStringLiteral("/admin/noc-price/import"), std::move(body));
    // The import answers in the same wrapped form as the sync.
    co_return statusInside(answer);
}

QCoro::Task<NocLocationModel> NocPriceRepository::setLocationCoordinates(qint64 locationId,
                                                                         double latitude,
                                                                         double longitude) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("noc-price"),
                                  QStringLiteral("locations"), QString::number(locationId)});
    // The coordinates travel as JSON numbers, not as the shortened text that a degree field shows.
    ordered_json body = {{"latitude", latitude}, {"longitude", longitude}};
    const ordered_json answer = co_await client.patch(path, std::move(body));
    if (!answer.is_object())
        throw ModelFormatError("location");
    // Returns what the server answered, not the arguments, so a value it changed reaches the
    // caller.
    co_return NocLocationModel::fromMap(answer);
}

}  // namespace vorna
