#pragma once

#include "duty_state.h"

#include "features/agent/data/repository/duty_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Whether the agent is on duty. One change is sent at a time: a change made while one is on
// its way shows at once and is sent after it, the latest wanted value only, so the card ends
// on the server's answer to the agent's last choice. A load started meanwhile has the last
// word.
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
    // A change is on its way; m_wanted is the agent's latest choice.
    bool m_sending = false;
    bool m_wanted = true;
};

}  // namespace vorna
