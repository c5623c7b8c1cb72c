#pragma once

#include "features/admin/api/admin_jobs_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

namespace vorna {

struct AdminJobsState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<AdminJobStatus> jobs{};
    QString errorCode{};

    bool isEmpty() const { return jobs.empty(); }
    bool operator==(const AdminJobsState &) const = default;
};

// The scheduled jobs as the server judges them; the latest load wins.
class AdminJobsCubit final : public Cubit<AdminJobsState>
{
public:
    explicit AdminJobsCubit(AdminJobsRepository repository = {});

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false);

private:
    AdminJobsRepository m_repository;
    int m_generation = 0;
};

}  // namespace vorna
