#pragma once

#include "duty_state.h"

#include "features/agent/data/repository/duty_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Whether the agent is on duty. Only the answer to the newest read or change counts: a
// change made while an earlier one is still on its way supersedes it, so the card never
// ends on an answer older than the agent's last choice.
class DutyCubit final : public Cubit<DutyState>
{
public:
    explicit DutyCubit(DutyRepository repository = {});

    QCoro::Task<void> load();
    QCoro::Task<void> toggle(bool wanted);

private:
    DutyRepository m_repository;
    quint64 m_generation = 0;
    std::optional<bool> m_confirmed;
};

}  // namespace vorna
