#include "noticount_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<UnreadNotiCountResponseModel> NoticountRepository::getUnreadNotiCount() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/notifications/unread-count"));
    co_return UnreadNotiCountResponseModel::fromMap(answer);
}

}  // namespace vorna
