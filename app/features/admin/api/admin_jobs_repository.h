#pragma once

#include "admin_job_status.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The scheduled jobs' states: GET "/admin/jobs".
class AdminJobsRepository final : public ApiRepository<AdminJobsRepository>
{
public:
    AdminJobsRepository() = default;

    // The "jobs" of the answer in its order; none when "jobs" is missing or no list. An answer
    // that is no object, or a job of the wrong shape, throws ModelFormatError.
    QCoro::Task<std::vector<AdminJobStatus>> jobs() const;
};

}  // namespace vorna
