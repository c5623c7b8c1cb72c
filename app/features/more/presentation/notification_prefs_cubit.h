#pragma once

#include "notification_prefs_state.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The user's notification preferences on the server. Each change is shown at once and saved
// as the whole set; one save runs at a time, and a change made meanwhile is sent next as the
// newest set, so a late answer never undoes a later change. A failure with nothing newer
// waiting puts back the set the server last confirmed and keeps the failed one for Retry.
class NotificationPrefsCubit final : public Cubit<NotificationPrefsState>
{
public:
    // rawLocation: the delivery address's "lat,lng", trimmed; empty: covered.
    NotificationPrefsCubit(MeRepository repository, QString rawLocation);

    // GET "/me" and the coverage check, side by side.
    void load();
    void save(const NotificationPrefsModel &next);
    // Saves the set that failed last; nothing without one.
    void retry();

    // The PATCH body of a set: every key, billing too, for every role.
    static QByteArray bodyOf(const NotificationPrefsModel &prefs);

private:
    QCoro::Task<void> read();
    QCoro::Task<void> checkCoverage();
    QCoro::Task<void> send(NotificationPrefsModel next);

    MeRepository m_repository;
    QString m_rawLocation;
    WriteIntent m_intent;
    // The set the server last confirmed; the rollback of a failure.
    std::optional<NotificationPrefsModel> m_confirmed;
    // The newest change made while a save runs, sent when it ends.
    std::optional<NotificationPrefsModel> m_queued;
};

}  // namespace vorna
