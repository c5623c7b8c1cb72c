/*
 * Sends a dealer's list, link and revoke requests for TVs, with the path segments joined by
 * apiPath. Each call takes its own client from api(), so nothing carries over between calls. Only
 * the list reads an answer, checking its shape before the model turns each element into a TV.
 */
#include "tv_display_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

QString tvDisplaysPath(const QString &dealerId)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("tv-displays")});
}

}  // namespace

QCoro::Task<std::vector<TvDisplayModel>> TvDisplayRepository::list(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(tvDisplaysPath(dealerId), true);
    std::vector<TvDisplayModel> displays;
    // No "items" or a null one gives an empty list, while any other type, such as {"items": 5},
    // throws.
    const nlohmann::ordered_json *items = json_read::member(answer, "items");
    if (!items || items->is_null())
        co_return displays;
    if (!items->is_array())
        throw ModelFormatError("items");
    for (const nlohmann::ordered_json &item : *items) {
        if (!item.is_object())
            throw ModelFormatError("items");
        displays.push_back(TvDisplayModel::fromMap(item));
    }
    co_return displays;
}

QCoro::Task<void> TvDisplayRepository::link(QString dealerId, QString code) const
{
    // The client is a local of the coroutine, so it stays alive until the awaited request has
    // ended.
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"code", code.toStdString()}};
    co_await client.post(tvDisplaysPath(dealerId), std::move(body));
}

QCoro::Task<void> TvDisplayRepository::revoke(QString dealerId, QString displayId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId,
                                  QStringLiteral("tv-displays"), displayId,
                                  QStringLiteral("revoke")});
    co_await client.post(path);
}

}  // namespace vorna
