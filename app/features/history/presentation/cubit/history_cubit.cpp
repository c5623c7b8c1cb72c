/*
 * Loads the history tabs page by page and publishes each step as a state. load reads page 1 and
 * replaces a tab's list, while loadMore appends the next page; both first check the connection and
 * change nothing when offline. The last success is kept apart from the state, because a loading or
 * error state holds no lists and the other tabs must survive it. A generation number per tab
 * discards answers that a newer read from page 1 has overtaken.
 */
#include "history_cubit.h"

#include "core/bloc/owner.h"
#include "core/utils/connectivity_check.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The list a tab word reads into: any word but the first two reads into the Cancalled list.
QString tabOf(const QString &status)
{
    // Gives all words that share a list one key, so their reads also share one generation.
    if (status == legacy_status::kOngoing || status == legacy_status::kCompleted)
        return status;
    return legacy_status::kCancalled;
}

}  // namespace

HistoryTabsCubit::FetchPage HistoryTabsCubit::legacyPages()
{
    return [](HistorySource source, QString status, int page) -> QCoro::Task<HistoryPageResult> {
        switch (source) {
        case HistorySource::business:
            return HistoryRepository().getallrequestcylinderPage(std::move(status), page);
        case HistorySource::linked:
            return HistoryLinkRepository().getlinkedrequestcylinderPage(std::move(status), page);
        case HistorySource::own:
            break;
        }
        // Reached by the own source, and by any value outside the switch.
        return HistoryRepository().getrequestcylinderPage(std::move(status), page);
    };
}

HistoryTabsCubit::HistoryTabsCubit(QString storageKey, FetchPage fetchPage,
                                   ConnectivityCheck *connectivity, JsonFileStore *store)
    : PersistedCubit(HistoryInitial{}, std::move(storageKey), store)
    , m_fetchPage(fetchPage ? std::move(fetchPage) : legacyPages())
    , m_connectivity(connectivity)
{
    // The base constructor has already run, so a success found here came from the store. Keeping
    // it lets the first load of one tab leave the restored lists of the others in place.
    if (const HistorySuccess *restored = state().as<HistorySuccess>())
        m_lastSuccess = *restored;
}

void HistoryTabsCubit::load(QString status, HistorySource source)
{
    launch(readFirst(std::move(status), source));
}

void HistoryTabsCubit::loadMore(QString status, HistorySource source)
{
    const HistorySuccess *current = state().as<HistorySuccess>();
    // An early refusal only; readMore tests again, since the state can change while the connection
    // is checked.
    if (!current || current->loadingMore)
        return;
    launch(readMore(std::move(status), source));
}

QCoro::Task<bool> HistoryTabsCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

quint64 &HistoryTabsCubit::generationOf(const QString &status)
{
    return m_generations[tabOf(status)];
}

void HistoryTabsCubit::publish(HistorySuccess success)
{
    // Copied before the emit, which takes the value over.
    m_lastSuccess = success;
    emit(std::move(success));
}

QCoro::Task<void> HistoryTabsCubit::readFirst(QString status, HistorySource source)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // Raised only once online, so an offline attempt does not invalidate a read already under way.
    const quint64 generation = ++generationOf(status);
    emit(HistoryLoading{.placeholders = historyPlaceholders()});
    auto page = co_await owner.attempt(asApiFailure(m_fetchPage(source, status, 1)));
    // A newer load of the same tab has started, so this answer, good or failed, is dropped and the
    // newer one sets the state.
    if (generation != generationOf(status))
        co_return;
    if (!page)
        co_return emit(HistoryError{.message = page.error().code()});
    const HistoryPageResult &first = *page;
    HistorySuccess next = m_lastSuccess.value_or(HistorySuccess{});
    next.model = mergeHistoryPage(first, status, m_lastSuccess ? &m_lastSuccess->model : nullptr,
                                  false);
    // A word that merely falls back to the cancelled list, such as "Ordered", fills that list but
    // leaves the Cancelled tab's page and flag alone.
    if (status == tabOf(status)) {
        next.pageOf(status) = 1;
        next.hasMoreOf(status) = first.hasMore;
    }
    // A further page of another tab may still be on its way.
    next.loadingMore = m_readingMore;
    publish(std::move(next));
}

QCoro::Task<void> HistoryTabsCubit::readMore(QString status, HistorySource source)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // Looked up after the wait because the state may have been replaced. m_readingMore is tested
    // as well, since a loading state in between hides the loadingMore flag.
    const HistorySuccess *current = state().as<HistorySuccess>();
    if (!current || current->loadingMore || m_readingMore || !current->hasMoreOf(status))
        co_return;
    const int nextPage = current->pageOf(status) + 1;
    // Remembered but not raised: if it is 3 here and a load of this tab makes it 4, the page
    // fetched below is not appended.
    const quint64 generation = generationOf(status);
    HistorySuccess busy = *current;
    busy.loadingMore = true;
    m_readingMore = true;
    publish(std::move(busy));
    auto page = co_await owner.attempt(asApiFailure(m_fetchPage(source, status, nextPage)));
    m_readingMore = false;
    // Starts from the last success, not from busy, so lists another tab loaded during the wait are
    // kept.
    HistorySuccess next = m_lastSuccess.value_or(HistorySuccess{});
    next.loadingMore = false;
    // Read again from page 1 since, or failed: the lists stay as they are.
    if (page && generation == generationOf(status)) {
        next.model = mergeHistoryPage(*page, status, &next.model, true);
        if (status == tabOf(status)) {
            // Moves on only after a successful read. If page 3 fails, the tab stays at page 2 and
            // the next loadMore asks for page 3 again.
            next.pageOf(status) = page->currentPage;
            next.hasMoreOf(status) = page->hasMore;
        }
    }
    // While another read shows its loading or error state, the result is only stored. That state
    // stays visible, and the next first page is merged into these lists.
    if (state().is<HistorySuccess>())
        publish(std::move(next));
    else
        m_lastSuccess = std::move(next);
}

HistoryCubit::HistoryCubit(FetchPage fetchPage, ConnectivityCheck *connectivity,
                           JsonFileStore *store)
    : HistoryTabsCubit(storageKey(), std::move(fetchPage), connectivity, store)
{}

HistoryLinkedCubit::HistoryLinkedCubit(FetchPage fetchPage, ConnectivityCheck *connectivity,
                                       JsonFileStore *store)
    : HistoryTabsCubit(storageKey(), std::move(fetchPage), connectivity, store)
{}

}  // namespace vorna
