/*
 * Reads threads and messages and sends messages through the API client, turning the JSON answers
 * into models. The dealer id steers the message calls: messagesPath picks the dealer's or the
 * user's path from it, and isOwnMessage picks the matching rule for whose message it is. An empty
 * id stands for the signed-in user, and fetchThreads lists that user's threads whatever the id.
 */
#include "support_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

SupportRepository SupportRepository::ofDealer(QString dealerId)
{
    SupportRepository repository;
    repository.m_dealerId = std::move(dealerId);
    return repository;
}

bool SupportRepository::isOwnMessage(const SupportMessageModel &message) const
{
    // On the user's side, whatever is not the counterpart's counts as own. On a dealer's side the
    // role must be exactly "dealer", so customers and staff are both others.
    if (m_dealerId.isEmpty())
        return !message.isFromCounterpart();
    return message.senderRole == QLatin1String("dealer");
}

QString SupportRepository::messagesPath(const QString &threadId) const
{
    if (!m_dealerId.isEmpty()) {
        return apiPath({QStringLiteral("dealers"), m_dealerId, QStringLiteral("support"),
                        QStringLiteral("threads"), threadId, QStringLiteral("messages")});
    }
    return apiPath({QStringLiteral("me"), QStringLiteral("support"), QStringLiteral("threads"),
                    threadId, QStringLiteral("messages")});
}

QCoro::Task<std::vector<SupportThreadModel>> SupportRepository::fetchThreads() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/me/support/threads"));
    std::vector<SupportThreadModel> threads;
    const ordered_json *items = json_read::member(answer, "items");
    if (!items || !items->is_array())
        co_return threads;
    for (const ordered_json &element : *items) {
        // One bad element discards the threads already read: for the items [{}, 5] the call throws
        // at 5 and returns nothing.
        if (!element.is_object())
            throw ModelFormatError("items");
        threads.push_back(SupportThreadModel::fromMap(element));
    }
    co_return threads;
}

QCoro::Task<std::vector<SupportMessageModel>>
SupportRepository::fetchMessages(QString threadId) const
{
    const ApiServiceV2 client = api();
    // The path is built before the request suspends, and nothing after the await reads this
    // repository.
    const QString path = messagesPath(threadId);
    const ordered_json answer = co_await client.get(path);
    co_return json_read::objects(answer, "messages", &SupportMessageModel::fromMap);
}

QCoro::Task<SupportMessageModel> SupportRepository::sendMessage(QString threadId,
                                                                QString text) const
{
    const ApiServiceV2 client = api();
    const QString path = messagesPath(threadId);
    ordered_json body = {{"text", text.toStdString()}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return SupportMessageModel::fromMap(answer);
}

}  // namespace vorna
