/*
 * Talks to the server about agents' cash: the dealer's list of unsettled amounts, the record of a
 * hand-over and the agent's own position. Each method takes a client from api(), awaits one
 * request and then reads or checks the answer, so a malformed answer fails the call just as a
 * failed request does.
 */
#include "cash_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<AgentCashPositionModel>>
CashRepository::unsettledByAgent(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("dealers"), dealerId, QStringLiteral("cash"), QStringLiteral("unsettled")});
    const ordered_json answer = co_await client.get(path, ordered_json::object());
    std::vector<AgentCashPositionModel> items;
    // list points into answer, so answer has to stay alive until the loop is done.
    const ordered_json *list = json_read::member(answer, "items");
    if (!list || !list->is_array())
        co_return items;
    for (const ordered_json &item : *list) {
        // The throw also discards the items read so far: the caller gets the whole list or a
        // failure, not a part of it.
        if (!item.is_object())
            throw ModelFormatError("items");
        items.push_back(AgentCashPositionModel::fromMap(item));
    }
    co_return items;
}

QCoro::Task<void> CashRepository::recordSettlement(QString agentUserId, qint64 amount,
                                                   QString dealerId, QString idempotencyKey) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("cash"),
                                  QStringLiteral("settlements")});
    ordered_json body = {{"agentUserId", agentUserId.toStdString()},
                         {"amount", amount},
                         {"idempotencyKey", idempotencyKey.toStdString()}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    // These checks run after the server has answered the post, so a throw here does not prove that
    // nothing was recorded. A repeat should carry the same idempotencyKey.
    for (const char *figure : {"collected", "settled", "unsettled"})
        json_read::strictNumberAsInteger(answer, figure, 0);
}

QCoro::Task<MyCashPositionModel> CashRepository::myPosition() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer =
        co_await client.get(QStringLiteral("/me/cash-position"), ordered_json::object());
    co_return MyCashPositionModel::fromMap(answer);
}

}  // namespace vorna
