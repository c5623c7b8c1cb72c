#pragma once

#include "admin_read_cubit.h"

#include "core/bloc/write_intent.h"

#include <optional>
#include <vector>

namespace vorna {

// Every merchant's delivery agents, or the one merchant's of dealerId, and the return of a
// stuck order to its merchant's dispatch queue.
class AdminRosterCubit final : public AdminReadCubit<std::vector<AdminRosterGroup>>
{
public:
    explicit AdminRosterCubit(std::optional<QString> dealerId = std::nullopt,
                              AdminOpsRepository repository = {});

    // Whether no group has an agent.
    static bool isEmpty(const std::vector<AdminRosterGroup> &groups);

    QCoro::Task<void> reload(bool fresh = false) override;

    // POST the return of orderId, then the roster reloaded: written once it went through
    // (or reading the roster back shows the order on no agent), nothing emitted otherwise.
    // A press while one return runs ends busy and sends nothing.
    QCoro::Task<WriteResult<bool>> unassign(QString orderId);

private:
    std::optional<QString> m_dealerId;
    WriteIntent m_intent;
};

}  // namespace vorna
