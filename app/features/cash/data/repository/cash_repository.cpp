/*
 * Sends two cash requests, one that reads the agent's position and one that records a hand-over.
 * Neither coroutine keeps anything between calls, and each takes its client from api() when it
 * runs.
 */
#include "cash_repository.h"

#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<MyCashPositionModel> CashRepository::myPosition() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/cash-position"), nlohmann::ordered_json::object());
    co_return MyCashPositionModel::fromMap(answer);
}

QCoro::Task<void> CashRepository::recordSettlement(QString agentUserId, qint64 amount,
                                                   QString dealerId, QString idempotencyKey) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("cash"),
                                  QStringLiteral("settlements")});
    nlohmann::ordered_json body = {{"agentUserId", agentUserId.toStdString()},
                                   {"amount", amount},
                                   {"idempotencyKey", idempotencyKey.toStdString()}};
    // Awaiting the post keeps the task open until the server has answered, so a failure is thrown
    // to the caller and not lost.
    co_await client.post(path, std::move(body));
}

}  // namespace vorna
