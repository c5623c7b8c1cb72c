#pragma once

#include "noticount_repository.h"
#include "noticount_state.h"

#include "core/bloc/cubit.h"
#include "core/bloc/persisted_state_store.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;
class JsonFileStore;

// The number of unseen notifications that the bells show, for the whole process. Only a
// success is kept, under "NoticountCubit", so the last known count shows at the next start;
// a failure leaves the stored count as it was. No timer: the count changes when asked for.
class NoticountCubit final : public Cubit<NoticountState>
{
public:
    // connectivity null: the app's installed check; store null: in memory only.
    explicit NoticountCubit(NoticountRepository repository = {},
                            ConnectivityCheck *connectivity = nullptr,
                            JsonFileStore *store = PersistedStateStore::current());

    static QString storageKey() { return QStringLiteral("NoticountCubit"); }

    // Offline: nothing. Else the server's count, or the error state on any failure.
    // Completes when the answer is applied; callers that do not wait hand it to launch().
    QCoro::Task<void> getUnreadNotiCount();
    // Sign-out: back to the initial state, and the stored count is forgotten.
    void reset();

private:
    QCoro::Task<bool> isOnline() const;

    NoticountRepository m_repository;
    ConnectivityCheck *m_connectivity;
    JsonFileStore *m_store;
    Subscription m_persistence;
};

}  // namespace vorna
