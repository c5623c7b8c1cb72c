/*
 * Fetches the scheduled jobs with one awaited request and leaves the checking to adminJobsOf().
 */
#include "admin_jobs_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<std::vector<AdminJobStatus>> AdminJobsRepository::jobs() const
{
    const ApiServiceV2 api = this->api();
    const nlohmann::ordered_json answer = co_await api.get(QStringLiteral("/admin/jobs"));
    co_return adminJobsOf(answer);
}

}  // namespace vorna
