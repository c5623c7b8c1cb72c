/*
 * Loads the notification settings and writes changes back through coroutines that share one state,
 * one confirmed set and one slot for a waiting set. load() starts read() and checkCoverage()
 * together; save() shows a change and either starts send() or fills the slot, which send() empties
 * by starting another send(). Because these coroutines interleave at their awaits, each takes a
 * fresh copy of state() after waiting and emits that, so it does not overwrite what another one
 * put there.
 */
#include "notification_prefs_cubit.h"

#include "core/location/coverage_repository.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The doubled braces around "email" matter: a list of key and value pairs becomes a JSON object,
// while a single pair in single braces would become an array of two elements.
ordered_json prefsBody(const NotificationPrefsModel &prefs)
{
    return {{"orderStatus", prefs.orderStatus},
            {"priceChange", prefs.priceChange},
            {"areaAvailability", prefs.areaAvailability},
            {"promotions", prefs.promotions},
            {"billing", prefs.billing},
            {"quietHours",
             {{"enabled", prefs.quietHoursEnabled},
              {"start", prefs.quietHoursStart.toStdString()},
              {"end", prefs.quietHoursEnd.toStdString()}}},
            {"channels", {{"email", prefs.emailChannel}}},
            {"marketingEmail", prefs.marketingEmail}};
}

// PATCH "/me/notification-prefs" with the whole set. The server keeps no key; a lost answer
// is settled by reading the account back: the set is there when the server took it.
struct PrefsSave final
{
    using Value = NotificationPrefsModel;
    MeRepository repository;
    NotificationPrefsModel prefs;

    // ordered_json keeps the keys in the order written, so equal sets give identical text.
    QString figures() const { return QString::fromUtf8(NotificationPrefsCubit::bodyOf(prefs)); }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<NotificationPrefsModel> send(WriteAttempt) const
    {
        co_return co_await repository.updateNotificationPrefs(prefsBody(prefs));
    }
    QCoro::Task<std::optional<NotificationPrefsModel>> readBack(WriteAttempt) const
    {
        const MeResponseModel me = co_await repository.getMe();
        // The whole set is compared; one differing field counts as not written.
        if (me.notificationPrefs == prefs)
            co_return me.notificationPrefs;
        co_return std::nullopt;
    }
};

}  // namespace

NotificationPrefsCubit::NotificationPrefsCubit(MeRepository repository, QString rawLocation)
    : Cubit<NotificationPrefsState>(NotificationPrefsState{})
    , m_repository(std::move(repository))
    , m_rawLocation(std::move(rawLocation))
{}

QByteArray NotificationPrefsCubit::bodyOf(const NotificationPrefsModel &prefs)
{
    return QByteArray::fromStdString(prefsBody(prefs).dump());
}

void NotificationPrefsCubit::load()
{
    launch(read());
    launch(checkCoverage());
}

QCoro::Task<void> NotificationPrefsCubit::read()
{
    const Owner owner = this->owner();
    const MeRepository repository = m_repository.ownedBy(owner);
    NotificationPrefsState next = state();
    next.loading = true;
    next.loadError.reset();
    emit(next);
    const Outcome<MeResponseModel> me = co_await owner.attempt(repository.getMe());
    next = state();
    next.loading = false;
    if (!me) {
        next.loadError = me.error().code();
    } else if (!m_intent.running()) {
        // Skipped while a save runs, because this answer may predate it; send() then decides both
        // the shown and the confirmed set.
        m_confirmed = me->notificationPrefs;
        next.prefs = me->notificationPrefs;
    }
    emit(next);
}

QCoro::Task<void> NotificationPrefsCubit::checkCoverage()
{
    const Owner owner = this->owner();
    bool covered = true;
    if (!m_rawLocation.isEmpty())
        covered = co_await owner.call(CoverageRepository().hasCoverageAtLocation(m_rawLocation));
    NotificationPrefsState next = state();
    next.hasCoverage = covered;
    emit(next);
}

void NotificationPrefsCubit::save(const NotificationPrefsModel &next)
{
    NotificationPrefsState shown = state();
    shown.prefs = next;
    shown.saveStatus = SaveStatus::saving;
    shown.saveError.clear();
    emit(shown);
    // A later change replaces the waiting one: with A on its way, B and then C leave just C to
    // send.
    if (m_intent.running()) {
        m_queued = next;
        return;
    }
    launch(send(next));
}

void NotificationPrefsCubit::retry()
{
    if (const std::optional<NotificationPrefsModel> failed = state().pendingRetry)
        save(*failed);
}

QCoro::Task<void> NotificationPrefsCubit::send(NotificationPrefsModel next)
{
    const Owner owner = this->owner();
    // Named, so that no temporary of the write lives in the awaited expression.
    PrefsSave write{m_repository, next};
    QCoro::Task<WriteResult<NotificationPrefsModel>> saving = m_intent.run(owner, std::move(write));
    const WriteResult<NotificationPrefsModel> result = co_await std::move(saving);
    if (result.end == WriteEnd::busy)
        co_return;
    // Recorded before the slot is looked at, so if A is written and the waiting B fails, the
    // rollback goes to A and not to the set before it.
    if (result.written())
        m_confirmed = *result.value;
    if (m_queued) {
        // A newer set waits: it is what the user chose last, so it goes now and decides.
        const NotificationPrefsModel queued = *std::exchange(m_queued, std::nullopt);
        launch(send(queued));
        co_return;
    }
    NotificationPrefsState settled = state();
    if (result.written()) {
        settled.prefs = *result.value;
        settled.saveStatus = SaveStatus::idle;
        settled.pendingRetry.reset();
        // The count lets a listener tell a new success from a repeated emission of the same state.
        ++settled.savedCount;
    } else {
        settled.prefs = m_confirmed;
        settled.saveStatus = SaveStatus::failed;
        settled.saveError = result.code();
        settled.pendingRetry = next;
    }
    emit(settled);
}

}  // namespace vorna
