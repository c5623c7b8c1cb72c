#pragma once

#include "sessions_state.h"

#include "features/devices/api/sessions_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <map>
#include <optional>

namespace vorna {

// The account's session families: the whole list, or only its first page of pageSize.
// The latest read wins. Each family is signed out through its own write.
class SessionsCubit final : public Cubit<SessionsState>
{
public:
    explicit SessionsCubit(SessionsRepository repository = {},
                           std::optional<int> pageSize = std::nullopt);

    const std::optional<int> &pageSize() const { return m_pageSize; }

    QCoro::Task<void> load();
    // Reads again without a loading state; a failure keeps what is shown.
    QCoro::Task<void> refreshQuietly();
    // Only while loaded. The failure is thrown to the caller as ApiException, the list kept.
    QCoro::Task<void> revoke(QString familyId);

private:
    QCoro::Task<SessionsLoaded> fetch(SessionsRepository repository) const;

    SessionsRepository m_repository;
    std::optional<int> m_pageSize;
    quint64 m_generation = 0;
    std::map<QString, WriteIntent> m_revokes;
};

// Revokes through intent, throwing what the platform answered when it was not written.
QCoro::Task<void> runSessionRevoke(WriteIntent &intent, Owner owner, SessionsRepository repository,
                                   QString familyId);

}  // namespace vorna
