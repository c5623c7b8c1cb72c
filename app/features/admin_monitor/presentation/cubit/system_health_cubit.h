#pragma once

#include "features/admin_monitor/data/repository/system_health_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace vorna {

struct SystemHealthState final
{
    enum class Status { loading, loaded, error };

    Status status = Status::loading;
    SystemHealth health{};
    QString errorCode{};

    bool operator==(const SystemHealthState &) const = default;
};

// The platform's health snapshot. A refresh keeps the snapshot shown until the new one
// arrives; a failed one shows its error. The latest load wins.
class SystemHealthCubit final : public Cubit<SystemHealthState>
{
public:
    explicit SystemHealthCubit(SystemHealthRepository repository = {});

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false);

private:
    SystemHealthRepository m_repository;
    int m_generation = 0;
};

}  // namespace vorna
