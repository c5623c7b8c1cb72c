#include "notification_cubit.h"

#include "core/network/api_exception.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace vorna {

namespace {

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

// A read whose every failure, not only the client's, arrives as an ApiException.
QCoro::Task<NotificationPageResult> readInboxPage(NotificationRepository repository, int page)
{
    std::exception_ptr failure;
    try {
        NotificationPageResult result = co_await repository.getNotificationPage(page);
        co_return result;
    } catch (const ApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw ApiException(0, errorCodeOf(failure), QString());
}

}  // namespace

NotificationCubit::NotificationCubit(NotificationRepository repository,
                                     ConnectivityCheck *connectivity, JsonFileStore *store)
    : Cubit<NotificationState>(restoreInbox(store))
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_store(store)
{
    m_persistence = listen([this](const NotificationState &state) {
        if (m_store && state.isSuccess())
            m_store->write(storageKey(), state.toJson());
    });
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
    // Entries change on the server (seen, new ones): pages are never read from the memory
    // cache.
    const NotificationRepository repository = m_repository.fresh();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    const quint64 generation = ++m_generation;
    emit(NotificationState::loading());
    auto first = co_await owner.attempt(readInboxPage(repository, 1));
    if (generation != m_generation)
        co_return;
    if (!first)
        co_return emit(NotificationState::error(first.error().code()));
    NotificationPageResult page = std::move(first).value();
    emit(NotificationState::success(std::move(page.items), page.hasMore, page.page));
}

void NotificationCubit::loadMoreNotifications()
{
    launch(readNextPage());
}

QCoro::Task<void> NotificationCubit::readNextPage()
{
    const Owner owner = this->owner();
    const NotificationRepository repository = m_repository.fresh();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    const NotificationState previous = state();
    if (!previous.isSuccess() || !previous.hasMore || previous.loadingMore)
        co_return;
    const quint64 generation = m_generation;
    NotificationState loading = previous;
    loading.loadingMore = true;
    emit(loading);
    auto more = co_await owner.attempt(readInboxPage(repository, previous.currentPage + 1));
    // The inbox was read again from its first page meanwhile.
    if (generation != m_generation)
        co_return;
    if (!more)
        co_return emit(previous);
    NotificationPageResult page = std::move(more).value();
    std::vector<NotificationModel> items = state().items;
    items.insert(items.end(), std::make_move_iterator(page.items.begin()),
                 std::make_move_iterator(page.items.end()));
    emit(NotificationState::success(std::move(items), page.hasMore, page.page));
}

QCoro::Task<void> NotificationCubit::seenAll()
{
    const Owner owner = this->owner();
    const NotificationRepository repository = m_repository;
    const bool online = co_await owner.call(isOnline());
    if (!online || !state().isSuccess())
        co_return;
    auto marked = co_await owner.attempt(repository.seenAll());
    if (!marked)
        co_return emit(NotificationState::error(marked.error().code()));
    if (!state().isSuccess())
        co_return;
    NotificationState next = state();
    for (NotificationModel &item : next.items)
        item.seen = true;
    emit(std::move(next));
}

void NotificationCubit::seen(const QString &id)
{
    launch(postSeen(id));
}

QCoro::Task<void> NotificationCubit::postSeen(QString id)
{
    const Owner owner = this->owner();
    const NotificationRepository repository = m_repository;
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // The entry stays seen here; the server's word wins at the next read.
    co_await owner.attempt(repository.seen(std::move(id)));
}

void NotificationCubit::markSeenLocally(const QString &id)
{
    if (!state().isSuccess())
        return;
    NotificationState next = state();
    for (NotificationModel &item : next.items) {
        if (item.id == id)
            item.seen = true;
    }
    emit(std::move(next));
}

void NotificationCubit::reset()
{
    ++m_generation;
    emit(NotificationState{});
    if (m_store)
        m_store->remove(storageKey());
}

}  // namespace vorna
