/*
 * Turns the inbox's REST calls into coroutines: one reads a page of entries, the two others post
 * to the same path to mark entries seen. A call makes its own client and keeps it, with what it
 * sends, in the coroutine frame until the answer is in.
 */
#include "notification_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kSeenPath = QStringLiteral("/notifications/seen");

}  // namespace

QCoro::Task<NotificationPageResult> NotificationRepository::getNotificationPage(int page) const
{
    const ApiServiceV2 client = api();
    const ordered_json query{{"page", page}, {"limit", kPageSize}};
    const ordered_json answer = co_await client.get(QStringLiteral("/notifications"), query);
    NotificationPageResult result;
    result.items = json_read::objects(answer, "items", NotificationModel::fromMap);
    result.page = int(json_read::truncatedInteger(answer, "page").value_or(page));
    result.hasMore = json_read::trueOnly(answer, "hasMore");
    co_return result;
}

QCoro::Task<bool> NotificationRepository::seenAll() const
{
    const ApiServiceV2 client = api();
    const ordered_json body{{"all", true}};
    co_await client.post(kSeenPath, body);
    // The answer's content is not looked at: true says only that the post did not throw, and false
    // is not returned.
    co_return true;
}

QCoro::Task<bool> NotificationRepository::seen(QString id) const
{
    const ApiServiceV2 client = api();
    const ordered_json body{{"ids", ordered_json::array({id.toStdString()})}};
    co_await client.post(kSeenPath, body);
    co_return true;
}

}  // namespace vorna
