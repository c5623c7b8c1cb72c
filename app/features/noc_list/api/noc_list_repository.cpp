#include "noc_list_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<CounterTill> NocListRepository::counterTill(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("counter-till")});
    const nlohmann::ordered_json answer = co_await client.get(path);
    co_return CounterTill::fromMap(answer);
}

QCoro::Task<std::optional<CounterCustomer>> NocListRepository::lookupCustomer(QString dealerId,
                                                                              QString phone) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("customer-lookup")});
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    query["phone"] = phone.toStdString();
    const nlohmann::ordered_json answer = co_await client.get(path, std::move(query));
    if (!json_read::trueOnly(answer, "found"))
        co_return std::nullopt;
    co_return CounterCustomer::fromMap(answer);
}

}  // namespace vorna
