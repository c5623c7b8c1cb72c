/*
 * Reads, creates and deletes alert subscriptions through the API client and turns the answers into
 * models. Each call takes its client from api() and keeps it in the coroutine until the answer is
 * in. Nothing is cached or caught here, so the caller handles failures and reads the list again
 * after a change.
 */
#include "subscription_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<SubscriptionModel>> SubscriptionRepository::listMine() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/subscriptions"));
    if (!answer.is_object())
        throw ModelFormatError("subscriptions");
    std::vector<SubscriptionModel> items;
    const ordered_json *list = json_read::member(answer, "subscriptions");
    // A missing or null list means no subscriptions; a value of another type is an error.
    if (!list || list->is_null())
        co_return items;
    if (!list->is_array())
        throw ModelFormatError("subscriptions");
    for (const ordered_json &element : *list) {
        // One malformed element fails the whole read; it is not skipped, so a returned list is
        // never silently short.
        if (!element.is_object())
            throw ModelFormatError("subscriptions");
        items.push_back(SubscriptionModel::fromMap(element));
    }
    co_return items;
}

QCoro::Task<SubscriptionModel> SubscriptionRepository::subscribe(QString kind,
                                                                 ordered_json scope) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"kind", kind.toStdString()}, {"scope", std::move(scope)}};
    const ordered_json answer =
        co_await client.post(QStringLiteral("/subscriptions"), std::move(body));
    co_return SubscriptionModel::fromMap(json_read::object(answer, "subscription"));
}

QCoro::Task<void> SubscriptionRepository::unsubscribe(QString id) const
{
    const ApiServiceV2 client = api();
    // The id is passed as a path segment of its own, not joined into the text by hand.
    const QString path = apiPath({QStringLiteral("subscriptions"), id});
    co_await client.del(path);
}

}  // namespace vorna
