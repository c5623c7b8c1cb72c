#pragma once

#include "day_end_state.h"

#include "features/day_end/data/repository/day_end_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The dealer's current business day: loads the day-end document, reads it again quietly and
// closes the day.
class DayEndCubit final : public Cubit<DayEndState>
{
public:
    explicit DayEndCubit(QString dealerId, DayEndRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }

    QCoro::Task<void> load();
    // Without passing through loading; a failure leaves the state as it is.
    QCoro::Task<void> refresh();
    // Posts the close, then loads again. A failed post reads the day back: true when it
    // shows the day closed (the answer was lost, or another device closed it), else false.
    QCoro::Task<bool> closeDay();

private:
    QString m_dealerId;
    DayEndRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
