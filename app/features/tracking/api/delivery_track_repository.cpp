/*
 * Sends one request for each call and turns the answer into a model. Answers whose content matters
 * pass through trackAnswerObject before any key is read. The coroutines take their arguments by
 * value and keep the client in a local, so after a suspension they use nothing but their own
 * frame.
 */
#include "delivery_track_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const ordered_json &trackAnswerObject(const ordered_json &answer)
{
    // The result refers to the argument itself, so the answer has to outlive it; callers pass a
    // named local.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

// The fleet items of a list answer: "items" that are objects, in the server's order.
std::vector<FleetItem> fleetItems(const ordered_json &answer)
{
    return json_read::objects(trackAnswerObject(answer), "items", FleetItem::fromMap);
}

// Shared by both fleet lists. Client and path are values because they must survive the wait for
// the answer.
QCoro::Task<std::vector<FleetItem>> getFleet(ApiServiceV2 client, QString path)
{
    const ordered_json answer = co_await client.get(std::move(path), true);
    co_return fleetItems(answer);
}

QString trackPath(const QString &orderId)
{
    // For the order "42" this is "/orders/42/track".
    return apiPath({QStringLiteral("orders"), orderId, QStringLiteral("track")});
}

QString sharePath(const QString &orderId)
{
    return apiPath(
        {QStringLiteral("orders"), orderId, QStringLiteral("track"), QStringLiteral("share")});
}

}  // namespace

QCoro::Task<DeliveryTrackModel> DeliveryTrackRepository::getTrack(QString orderId) const
{
    const ApiServiceV2 client = api();
    const QString path = trackPath(orderId);
    const ordered_json answer = co_await client.get(path, true);
    co_return DeliveryTrackModel::fromMap(trackAnswerObject(answer));
}

QCoro::Task<QString> DeliveryTrackRepository::createShareLink(QString orderId) const
{
    const ApiServiceV2 client = api();
    const QString path = sharePath(orderId);
    // An explicit empty object: a default-made JSON value is null and would be sent as "null"
    // instead of "{}".
    const ordered_json body = ordered_json::object();
    const ordered_json answer = co_await client.post(path, body);
    const QString url = json_read::text(trackAnswerObject(answer), "url");
    if (url.isEmpty())
        throw ModelFormatError("url");
    co_return url;
}

// The answer is not looked at, so a failure shows only as what the client throws.
QCoro::Task<void> DeliveryTrackRepository::stopSharing(QString orderId) const
{
    const ApiServiceV2 client = api();
    const QString path = sharePath(orderId);
    co_await client.del(path);
}

QCoro::Task<std::vector<FleetItem>> DeliveryTrackRepository::fleetForDealer(QString dealerId) const
{
    // Not a coroutine itself: the path is built from dealerId before getFleet starts, and its task
    // is returned as it is.
    return getFleet(api(),
                    apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("tracks")}));
}

QCoro::Task<std::vector<FleetItem>> DeliveryTrackRepository::adminLive() const
{
    return getFleet(api(), QStringLiteral("/admin/tracks"));
}

QCoro::Task<void> DeliveryTrackRepository::setDealerTracking(QString dealerId, bool enabled) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("admin"), QStringLiteral("tracks"), QStringLiteral("dealers"), dealerId});
    // The inner pair becomes a key and its value, so false gives {"enabled": false}.
    const ordered_json body = {{"enabled", enabled}};
    co_await client.patch(path, body);
}

}  // namespace vorna
