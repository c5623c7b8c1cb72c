/*
 * Reads the account's sessions from the server and signs one of them out, turning each JSON answer
 * into models through session_model.h and keeping no state of its own between calls.
 */
#include "sessions_repository.h"

#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<std::vector<SessionModel>> SessionsRepository::list() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(QStringLiteral("/me/sessions"));
    co_return sessionItemsOf(answer);
}

QCoro::Task<SessionsSlice> SessionsRepository::listPage(int page, int limit) const
{
    const ApiServiceV2 client = api();
    // Query values go as text: page 2 with limit 20 becomes "2" and "20".
    nlohmann::ordered_json query = {{"page", std::to_string(page)},
                                    {"limit", std::to_string(limit)}};
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/sessions"), std::move(query));
    co_return sessionsSliceOf(answer);
}

// familyId is taken by value, so the coroutine keeps its own copy of it.
QCoro::Task<void> SessionsRepository::revoke(QString familyId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("me"), QStringLiteral("sessions"), familyId,
                                  QStringLiteral("revoke")});
    co_await client.post(path);
}

}  // namespace vorna
