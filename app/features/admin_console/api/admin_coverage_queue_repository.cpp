/*
 * Reads the partnership leads page by page and marks one as contacted, each through a single
 * awaited request.
 */
#include "admin_coverage_queue_repository.h"

#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<AdminCoverageLeadPage> AdminCoverageQueueRepository::list(int page) const
{
    // A local of the coroutine, so the client stays alive while the request is awaited.
    const ApiServiceV2 api = this->api();
    nlohmann::ordered_json query = {{"limit", kPageSize}, {"page", page}};
    const nlohmann::ordered_json answer =
        co_await api.get(QStringLiteral("/admin/partnership-leads"), std::move(query));
    co_return AdminCoverageLeadPage::fromMap(answer);
}

QCoro::Task<void> AdminCoverageQueueRepository::markContacted(QString leadId) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("partnership-leads"), leadId});
    nlohmann::ordered_json body = {{"state", "contacted"}};
    // The answer is dropped, yet awaiting it lets a failed request throw to the caller.
    co_await api.patch(path, std::move(body));
}

}  // namespace vorna
