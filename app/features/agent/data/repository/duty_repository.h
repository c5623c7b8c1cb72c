#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The signed-in member's duty flag on "/me/duty".
class DutyRepository final : public ApiRepository<DutyRepository>
{
public:
    DutyRepository() = default;

    // GET "/me/duty", an ordinary read: "onDuty", true when missing or null; another kind
    // fails.
    QCoro::Task<bool> getOnDuty() const;
    // PATCH "/me/duty" {"onDuty": value}: the answer's "onDuty", or value when it has none.
    QCoro::Task<bool> setOnDuty(bool value) const;
};

}  // namespace vorna
