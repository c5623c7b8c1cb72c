/*
 * Grows one list of session families page by page and uses a generation number to discard reads
 * that finish too late. load() starts over at page one, loadMore() appends the next page, and
 * revoke() removes a family and may reread the shown pages through reloadShown(). load() and
 * revoke() raise the generation, while loadMore() only remembers it, so either of them cancels the
 * effect of a page still being read.
 */
#include "sessions_all_cubit.h"

#include "sessions_cubit.h"

#include "core/bloc/owner.h"

#include <set>

namespace vorna {

SessionsAllCubit::SessionsAllCubit(SessionsRepository repository)
    : Cubit(SessionsAllLoading{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> SessionsAllCubit::load()
{
    const Owner owner = this->owner();
    const quint64 generation = ++m_generation;
    emit(SessionsAllLoading{});
    const SessionsRepository repository = m_repository.ownedBy(owner);
    auto slice = co_await owner.attempt(asApiFailure(repository.listPage(1, kPageSize)));
    // A newer load or a sign-out has taken over, so neither the page number nor the state may be
    // touched.
    if (generation != m_generation)
        co_return;
    if (!slice)
        co_return emit(SessionsAllError{slice.error().code()});
    m_page = 1;
    emit(SessionsAllLoaded{.items = std::move(slice->items),
                           .total = slice->total,
                           .hasMore = slice->hasMore});
}

QCoro::Task<void> SessionsAllCubit::loadMore()
{
    const SessionsAllLoaded *shown = state().as<SessionsAllLoaded>();
    if (!shown || !shown->hasMore || shown->loadingMore)
        co_return;
    // A copy, because shown points into the state that the emit below replaces.
    const SessionsAllLoaded before = *shown;
    const Owner owner = this->owner();
    const quint64 generation = m_generation;
    SessionsAllLoaded loading = before;
    // Emitted before the wait, so that a second call meanwhile stops at the check above and the
    // same page isn't requested twice.
    loading.loadingMore = true;
    emit(loading);
    const SessionsRepository repository = m_repository.ownedBy(owner);
    auto slice =
        co_await owner.attempt(asApiFailure(repository.listPage(m_page + 1, kPageSize)));
    if (generation != m_generation)
        co_return;
    // Goes back to the list as it was. m_page has not moved, so the next call asks for the same
    // page again.
    if (!slice) {
        SessionsAllLoaded kept = before;
        kept.loadingMore = false;
        co_return emit(std::move(kept));
    }
    ++m_page;
    // Pages can shift between reads: if a family is added ahead of the others, the 20th moves to
    // page two and would be shown twice without this check.
    std::set<QString> known;
    for (const SessionModel &session : before.items)
        known.insert(session.familyId);
    SessionsAllLoaded next{.items = before.items,
                           .total = slice->total,
                           .hasMore = slice->hasMore};
    for (SessionModel &session : slice->items) {
        if (!known.contains(session.familyId))
            next.items.push_back(std::move(session));
    }
    emit(std::move(next));
}

QCoro::Task<void> SessionsAllCubit::revoke(QString familyId)
{
    const Owner owner = this->owner();
    // Throws when the sign-out isn't written, which skips everything below: the list stays as it
    // is and the family's intent stays in the map.
    co_await runSessionRevoke(m_revokes[familyId], owner, m_repository, familyId);
    m_revokes.erase(familyId);
    const SessionsAllLoaded *shown = state().as<SessionsAllLoaded>();
    if (!shown)
        co_return;
    // Drops reads begun before the sign-out, whose answers could still contain the family. The new
    // state's loadingMore is false, so a page read dropped this way doesn't block later ones.
    const quint64 generation = ++m_generation;
    SessionsAllLoaded next{.items = {}, .total = shown->total - 1, .hasMore = shown->hasMore};
    for (const SessionModel &session : shown->items) {
        if (session.familyId != familyId)
            next.items.push_back(session);
    }
    // Taken before the emit, which replaces the state shown points into.
    const bool moreRemained = shown->hasMore;
    emit(std::move(next));
    if (moreRemained)
        co_await reloadShown(generation);
}

// Closes the gap a removal leaves. With 45 families and two pages shown, removing one moves the
// 41st to place 40, on page two, so going on to page three would miss it; rereading pages one and
// two brings it in.
QCoro::Task<void> SessionsAllCubit::reloadShown(quint64 generation)
{
    const Owner owner = this->owner();
    const SessionsRepository repository = m_repository.fresh().ownedBy(owner);
    std::vector<SessionModel> items;
    bool hasMore = true;
    for (int page = 1; page <= m_page && hasMore; ++page) {
        auto slice = co_await owner.attempt(asApiFailure(repository.listPage(page, kPageSize)));
        // A failure or a newer generation leaves the shortened list on screen; nothing is emitted
        // until all the pages are in.
        if (!slice || generation != m_generation)
            co_return;
        hasMore = slice->hasMore;
        for (SessionModel &session : slice->items)
            items.push_back(std::move(session));
    }
    const SessionsAllLoaded *shown = state().as<SessionsAllLoaded>();
    if (!shown)
        co_return;
    // Once the last page has been read, the number of items is exact; otherwise the total already
    // lowered by revoke() is kept.
    const int total = hasMore ? shown->total : int(items.size());
    emit(SessionsAllLoaded{.items = std::move(items), .total = total, .hasMore = hasMore});
}

}  // namespace vorna
