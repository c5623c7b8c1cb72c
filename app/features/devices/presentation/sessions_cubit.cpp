/*
 * Reads session families into a state and signs them out, with a generation number that keeps an
 * older read from overwriting a newer one. load() and refreshQuietly() share fetch() and differ in
 * what they show while waiting and on failure. After a sign-out, a cubit with a page size reads
 * again, while one holding the whole list just removes the family. runSessionRevoke() also serves
 * SessionsAllCubit and turns an unwritten result into an exception.
 */
#include "sessions_cubit.h"

#include "session_revoke.h"

#include "core/bloc/owner.h"

namespace vorna {

QCoro::Task<void> runSessionRevoke(WriteIntent &intent, Owner owner, SessionsRepository repository,
                                   QString familyId)
{
    const SessionRevoke write{.repository = std::move(repository), .familyId = familyId};
    const WriteResult<bool> result = co_await intent.run(owner, write);
    if (result.written())
        co_return;
    // A busy intent gets its own code. A refusal that carries an error is rethrown unchanged, and
    // other endings are reported with status 0 and the result's code.
    if (result.end == WriteEnd::busy)
        throw ApiException(0, QStringLiteral("writeBusy"), QString());
    if (result.end == WriteEnd::refused && result.error)
        throw *result.error;
    throw ApiException(0, result.code(), QString());
}

SessionsCubit::SessionsCubit(SessionsRepository repository, std::optional<int> pageSize)
    : Cubit(SessionsInitial{})
    , m_repository(std::move(repository))
    , m_pageSize(pageSize)
{}

QCoro::Task<SessionsLoaded> SessionsCubit::fetch(SessionsRepository repository) const
{
    // Without a page size the total is simply the item count; with one it comes from the answer
    // and can be larger, such as 10 items of 14.
    if (!m_pageSize) {
        std::vector<SessionModel> items = co_await repository.list();
        const int total = int(items.size());
        co_return SessionsLoaded{.items = std::move(items), .total = total};
    }
    SessionsSlice slice = co_await repository.listPage(1, *m_pageSize);
    co_return SessionsLoaded{.items = std::move(slice.items), .total = slice.total};
}

QCoro::Task<void> SessionsCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(SessionsLoading{});
    auto loaded = co_await owner.attempt(asApiFailure(fetch(m_repository.ownedBy(owner))));
    if (generation != m_generation)
        co_return;
    if (!loaded)
        co_return emit(SessionsError{loaded.error().code()});
    emit(std::move(*loaded));
}

QCoro::Task<void> SessionsCubit::refreshQuietly()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    auto loaded = co_await owner.attempt(asApiFailure(fetch(m_repository.fresh().ownedBy(owner))));
    // An outdated answer and a failure both end here without an emit, so the present state stays.
    if (generation != m_generation || !loaded)
        co_return;
    emit(std::move(*loaded));
}

QCoro::Task<void> SessionsCubit::revoke(QString familyId)
{
    // Outside the loaded state nothing is sent and nothing is thrown.
    if (!state().is<SessionsLoaded>())
        co_return;
    const Owner owner = this->owner();
    co_await runSessionRevoke(m_revokes[familyId], owner, m_repository, familyId);
    m_revokes.erase(familyId);
    // Removing the family locally would leave a page of ten with nine items although others exist;
    // a new read fills the place.
    if (m_pageSize)
        co_return co_await refreshQuietly();
    // Looked up again after the wait, since a load may have replaced the state meanwhile.
    const SessionsLoaded *loaded = state().as<SessionsLoaded>();
    if (!loaded)
        co_return;
    // Reads begun before the sign-out may still list the family, so their answers are discarded.
    ++m_generation;
    SessionsLoaded next;
    for (const SessionModel &session : loaded->items) {
        if (session.familyId != familyId)
            next.items.push_back(session);
    }
    next.total = int(next.items.size());
    emit(std::move(next));
}

}  // namespace vorna
