#pragma once

#include "sessions_state.h"

#include "features/devices/api/sessions_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <map>

namespace vorna {

// Every session family, a page of kPageSize at a time, without repeating a family that a
// later page lists again. A first read replaces whatever was in flight.
class SessionsAllCubit final : public Cubit<SessionsAllState>
{
public:
    static constexpr int kPageSize = 20;

    explicit SessionsAllCubit(SessionsRepository repository = {});

    // The number of the last page read; 0 before the first.
    int page() const { return m_page; }

    QCoro::Task<void> load();
    // The next page, once the last read said there is one and none is being read.
    QCoro::Task<void> loadMore();
    // Signs the family out and drops it; then, when more pages remained, reads again the
    // pages shown. The failure is thrown to the caller as ApiException.
    QCoro::Task<void> revoke(QString familyId);

private:
    QCoro::Task<void> reloadShown(quint64 generation);

    SessionsRepository m_repository;
    int m_page = 0;
    quint64 m_generation = 0;
    std::map<QString, WriteIntent> m_revokes;
};

}  // namespace vorna
