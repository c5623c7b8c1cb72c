#pragma once

#include "features/day_end/data/models/day_end_position_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The dealer's day-end document and its close.
class DayEndRepository final : public ApiRepository<DayEndRepository>
{
public:
    DayEndRepository() = default;

    // GET "/dealers/:dealerId/day-end"; the answer must be an object.
    QCoro::Task<DayEndPositionModel> position(QString dealerId) const;
    // POST "/dealers/:dealerId/day-end/close" {}; the answer is not read.
    QCoro::Task<void> close(QString dealerId) const;
};

}  // namespace vorna
