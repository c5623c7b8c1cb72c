/*
 * Keeps the list of registered clients and deletes single ones. reload() replaces the list with
 * page 1 and raises m_generation, by which overtaken reads are recognised; loadMore() appends one
 * page. remove() does not read the list again but takes the client out of the state itself, so the
 * two must agree: deletions that end while a further page is being read are noted in
 * m_removedDuringMore, and loadMore() filters the arriving page by them.
 */
#include "admin_oauth_clients_cubit.h"

#include <algorithm>

namespace vorna {

namespace {

// The deletion of one registration. DELETE carries no key and there is nothing to read
// back: a lost answer leaves the card, and the next press sends again.
struct OAuthClientDelete final
{
    using Value = bool;

    AdminOAuthClientsRepository repository;
    QString id;

    QString figures() const { return id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        // Copies in the coroutine's own frame, so the wait does not lean on this object.
        const AdminOAuthClientsRepository clients = repository;
        const QString clientId = id;
        co_await clients.remove(clientId);
        co_return true;
    }
};

}  // namespace

AdminOAuthClientsCubit::AdminOAuthClientsCubit(AdminOAuthClientsRepository repository)
    : Cubit(AdminOAuthClientsState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> AdminOAuthClientsCubit::reload(bool fresh)
{
    using Status = AdminOAuthClientsState::Status;
    const int generation = ++m_generation;
    // Running deletions outlive a reload, so their marks are kept.
    emit(AdminOAuthClientsState{.status = Status::loading, .deleting = state().deleting});
    const Owner owner = this->owner();
    const AdminOAuthClientsRepository clients =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto read = asApiFailure(clients.list());
    Outcome<AdminOAuthClientsPageModel> first = co_await owner.attempt(std::move(read));
    if (generation != m_generation)
        co_return;
    if (!first)
        co_return emit(AdminOAuthClientsState{.status = Status::error,
                                              .deleting = state().deleting,
                                              .errorCode = first.error().code()});
    AdminOAuthClientsPageModel page = std::move(first).value();
    emit(AdminOAuthClientsState{.status = Status::loaded,
                                .clients = std::move(page.items),
                                .connections = std::move(page.connections),
                                .total = page.total,
                                .hasMore = page.hasMore,
                                .page = 1,
                                .deleting = state().deleting});
}

QCoro::Task<bool> AdminOAuthClientsCubit::loadMore()
{
    if (!state().isLoaded() || !state().hasMore || state().loadingMore)
        co_return true;
    const int generation = m_generation;
    const int next = state().page + 1;
    // Starts empty for each page: earlier deletions were over before this request went out.
    m_removedDuringMore.clear();
    AdminOAuthClientsState loading = state();
    loading.loadingMore = true;
    emit(std::move(loading));
    const Owner owner = this->owner();
    const AdminOAuthClientsRepository clients = m_repository.ownedBy(owner);
    auto read = asApiFailure(clients.list(next));
    Outcome<AdminOAuthClientsPageModel> more = co_await owner.attempt(std::move(read));
    if (generation != m_generation || !state().isLoaded())
        co_return true;
    // Taken only now, so that deletions and marks made during the wait are kept.
    AdminOAuthClientsState current = state();
    current.loadingMore = false;
    if (!more) {
        emit(std::move(current));
        co_return false;
    }
    AdminOAuthClientsPageModel page = std::move(more).value();
    // A page read before a deletion that ended meanwhile would bring the client and the
    // count back.
    for (AdminOAuthClientModel &client : page.items) {
        if (!m_removedDuringMore.contains(client.id))
            current.clients.push_back(std::move(client));
    }
    // With a total of 120 and one deletion meanwhile, current holds 119, and a page that still
    // says 120 is held down to 119. Without a deletion the page's own total is taken, even if
    // higher.
    current.total =
        m_removedDuringMore.isEmpty() ? page.total : std::min(page.total, current.total);
    current.hasMore = page.hasMore;
    current.page = next;
    emit(std::move(current));
    co_return true;
}

QCoro::Task<WriteResult<bool>> AdminOAuthClientsCubit::remove(QString id)
{
    // The map node stays put while other ids are added or erased, so the reference holds across
    // the wait.
    WriteIntent &intent = m_intents[id];
    if (intent.running())
        co_return WriteResult<bool>{};
    const Owner owner = this->owner();
    AdminOAuthClientsState marked = state();
    marked.deleting.insert(id);
    emit(std::move(marked));
    OAuthClientDelete write{.repository = m_repository, .id = id};
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    AdminOAuthClientsState current = state();
    current.deleting.remove(id);
    // A list being loaded or in error has no cards or count to correct.
    if (result.written() && current.isLoaded()) {
        const auto gone = std::remove_if(
            current.clients.begin(), current.clients.end(),
            [&id](const AdminOAuthClientModel &client) { return client.id == id; });
        current.clients.erase(gone, current.clients.end());
        // One deletion lowers the count once, however many cards carried the id.
        current.total = std::max<qint64>(0, current.total - 1);
        if (current.loadingMore)
            m_removedDuringMore.insert(id);
    }
    // After an unsettled write the intent is kept for the next press; otherwise its entry goes,
    // and the reference with it.
    if (!intent.pending())
        m_intents.erase(id);
    emit(std::move(current));
    co_return result;
}

}  // namespace vorna
