/*
 * Holds the inbox as a NotificationState while an inner Inbox does the paging. What the Inbox
 * emits passes through shownInbox and becomes this cubit's state, and a listener on that state
 * writes successes to the store. Changes to the list must therefore be made in the Inbox, or its
 * next emit would undo them. The operations that talk to the server await the connectivity check
 * first and look at the state only after it, because it may have changed meanwhile.
 */
#include "notification_cubit.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>

namespace vorna {

namespace {

using InboxState = PagedListState<NotificationModel>;

// Runs as the base class's argument, before the cubit's own members exist, so it gets the store
// passed in. No store, nothing stored, a value that fromJson turns down and one it throws on all
// end in the initial state.
NotificationState restoreInbox(const JsonFileStore *store)
{
    const nlohmann::ordered_json *stored =
        store ? store->value(NotificationCubit::storageKey()) : nullptr;
    if (!stored)
        return {};
    try {
        return NotificationState::fromJson(*stored).value_or(NotificationState{});
    } catch (const std::exception &) {
        return {};
    }
}

// The repository is taken by value: the coroutine frame then holds its own copy while it waits,
// whatever becomes of the one fetchInboxPage was given by reference.
QCoro::Task<PageResult<NotificationModel>> readInboxPage(NotificationRepository repository,
                                                         int page)
{
    NotificationPageResult result = co_await repository.getNotificationPage(page);
    co_return PageResult<NotificationModel>{
        .items = std::move(result.items), .hasMore = result.hasMore, .page = result.page};
}

// The last argument goes unused, since getNotificationPage sends its own kPageSize.
QCoro::Task<PageResult<NotificationModel>> fetchInboxPage(const NotificationRepository &repository,
                                                          int page, int)
{
    return readInboxPage(repository, page);
}

// The inbox as this holder shows it: a further page that failed shows the list as it was
// before, a first page that failed is the error.
NotificationState shownInbox(const InboxState &inbox, const NotificationState &before)
{
    switch (inbox.status) {
    case PagedListStatus::initial:
        return {};
    case PagedListStatus::loading:
        return NotificationState::loading();
    case PagedListStatus::failed:
        // before tells which read failed. After loading it is no success, so the error shows. With
        // 40 entries shown and a third page failing it is still a success, so the 40 stay and
        // loadingMore goes back to false.
        if (!before.isSuccess())
            return NotificationState::error(inbox.errorCode);
        break;
    case PagedListStatus::loaded:
    case PagedListStatus::loadingMore:
        break;
    }
    return NotificationState::success(inbox.items, inbox.hasMore, inbox.page,
                                      inbox.status == PagedListStatus::loadingMore);
}

}  // namespace

// Entries change on the server (seen, new ones): pages are never read from the memory cache.
class NotificationCubit::Inbox final
    : public PagedListCubit<NotificationModel, NotificationRepository>
{
public:
    // A shown success becomes a loaded list that remembers the page it had reached, so more can be
    // read after it; with another state the inbox stays initial. Nobody listens yet, so this emit
    // does not reach the cubit.
    Inbox(const NotificationRepository &repository, const NotificationState &shown)
        : PagedListCubit(repository.fresh(), &fetchInboxPage, NotificationRepository::kPageSize)
    {
        if (shown.isSuccess())
            emit(State{.items = shown.items,
                       .status = PagedListStatus::loaded,
                       .page = shown.currentPage,
                       .hasMore = shown.hasMore});
    }

    // The entries that selected picks out shown as seen; the reads running go on.
    void markSeen(const std::function<bool(const NotificationModel &)> &selected)
    {
        State next = state();
        for (NotificationModel &item : next.items) {
            if (selected(item))
                item.seen = true;
        }
        emit(std::move(next));
    }
};

NotificationCubit::NotificationCubit(NotificationRepository repository,
                                     ConnectivityCheck *connectivity, JsonFileStore *store)
    : Cubit<NotificationState>(restoreInbox(store))
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_store(store)
{
    // Seeds the inbox with the restored list; without this, the first emit of the inbox would
    // replace that list with its own empty one.
    replaceInbox(state());
    m_persistence = listen([this](const NotificationState &state) {
        if (m_store && state.isSuccess())
            m_store->write(storageKey(), state.toJson());
    });
}

void NotificationCubit::replaceInbox(const NotificationState &shown)
{
    // An older inbox can outlive this line while getNotification waits on it. It no longer changes
    // the state, because m_inboxShown moves on to the new one.
    m_inbox = std::make_shared<Inbox>(m_repository, shown);
    m_inboxShown =
        m_inbox->listen([this](const InboxState &inbox) { emit(shownInbox(inbox, state())); });
}

QCoro::Task<bool> NotificationCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> NotificationCubit::getNotification()
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // The inbox read stays until its answer, even when sign-out replaces it meanwhile.
    const std::shared_ptr<Inbox> inbox = m_inbox;
    co_await owner.call(inbox->reload(), inbox);
}

void NotificationCubit::loadMoreNotifications()
{
    launch(readNextPage());
}

QCoro::Task<void> NotificationCubit::readNextPage()
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // Looked at only after the wait. Of two calls that come close together, the later one finds
    // loadingMore set by the earlier and stops here.
    const NotificationState &shown = state();
    if (shown.isSuccess() && shown.hasMore && !shown.loadingMore)
        m_inbox->loadMore();
}

QCoro::Task<void> NotificationCubit::seenAll()
{
    const Owner owner = this->owner();
    const NotificationRepository repository = m_repository.ownedBy(owner);
    const bool online = co_await owner.call(isOnline());
    if (!online || !state().isSuccess())
        co_return;
    // attempt hands a failure back as a value instead of throwing it, so its code can go into the
    // error state below.
    auto marked = co_await owner.attempt(repository.seenAll());
    // A first page read since has the server's word.
    if (!state().isSuccess())
        co_return;
    if (!marked) {
        // The error replaces the list: a further page still in flight is dropped.
        replaceInbox({});
        // Emitted directly, past the new inbox, which is still initial and has nothing to show.
        co_return emit(NotificationState::error(marked.error().code()));
    }
    m_inbox->markSeen([](const NotificationModel &) { return true; });
}

void NotificationCubit::seen(const QString &id)
{
    launch(postSeen(id));
}

// id is taken by value because it is used after the connectivity check, when the caller's string
// may be gone.
QCoro::Task<void> NotificationCubit::postSeen(QString id)
{
    const Owner owner = this->owner();
    const NotificationRepository repository = m_repository.ownedBy(owner);
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // The entry stays seen here; the server's word wins at the next read.
    co_await owner.attempt(repository.seen(std::move(id)));
}

void NotificationCubit::markSeenLocally(const QString &id)
{
    // The mark goes into the inbox's items, from which the state is rebuilt when a further page
    // arrives; set in the state alone it would be lost then.
    if (state().isSuccess())
        m_inbox->markSeen([&id](const NotificationModel &item) { return item.id == id; });
}

void NotificationCubit::reset()
{
    // The inbox goes first, so that a late answer cannot bring the old list back. The initial
    // state emitted next is not written, so the removal has the last word on the store.
    replaceInbox({});
    emit(NotificationState{});
    if (m_store)
        m_store->remove(storageKey());
}

}  // namespace vorna
