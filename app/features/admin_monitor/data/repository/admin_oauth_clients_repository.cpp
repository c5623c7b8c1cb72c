/*
 * Reads and deletes the OAuth client registrations. list() fetches raw bytes, decodes them itself
 * and hands the result to the page model; remove() builds the path from the id and waits for the
 * request to end.
 */
#include "admin_oauth_clients_repository.h"

#include "core/network/answer_body.h"
#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<AdminOAuthClientsPageModel> AdminOAuthClientsRepository::list(int page) const
{
    const ApiServiceV2 api = this->api();
    nlohmann::ordered_json query{{"page", page}, {"limit", kPageSize}};
    // The raw body, so that the answer never enters the memory cache.
    const QByteArray body =
        co_await api.getBytes(QStringLiteral("/admin/oauth-clients"), std::move(query));
    co_return AdminOAuthClientsPageModel::fromMap(decodeAnswerBody(body));
}

QCoro::Task<void> AdminOAuthClientsRepository::remove(QString id) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("oauth-clients"), id});
    co_await api.del(path);
}

}  // namespace vorna
