#pragma once

#include "cubit.h"
#include "owner.h"
#include "page_result.h"
#include "paged_list_state.h"

#include "core/network/api_exception.h"

#include <QCoro/QCoroTask>

#include <QtGlobal>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace vorna {

// The query of a list that is read always the same way.
struct NoListQuery final
{
    bool operator==(const NoListQuery &) const = default;
};

// The holder of a paged list, over a page-reading function of its repository.
//
//     class OrdersCubit final : public PagedListCubit<OrderV2Model, OrderV2Repository>
//     {
//     public:
//         explicit OrdersCubit(QString status)
//             : PagedListCubit(OrderV2Repository(),
//                              [status](const OrderV2Repository &orders, int page, int size) {
//                                  return orders.listPage(status, page, size);
//                              })
//         {}
//     };
//
// load() reads the first page from scratch (reload() is the same and can be awaited),
// refresh() reads it again with fresh reads (Repository::fresh()) while the items stay shown and
// can be awaited (pull to refresh), loadMore() reads the next page and is ignored while a read
// runs or when no further page exists. The latest first-page read wins: an answer to any read
// started before it is dropped when it arrives. Failures end in the failed status with the
// error's code; the items read so far stay. The next page after an answer is the one after the
// page it says it is (PageResult::page), and the state keeps the Summary of the last page read.
//
// A list that a screen narrows or orders (a filter, a sort) has a Query: fetchPage then takes
// it before the page, load(query) reads the first page for a new one from scratch, and every
// further page and refresh reads with the query of the list shown.
//
// fetchPage is called at once and must return the repository's task: a plain function or
// a lambda that is no coroutine itself, since the holder may be gone before the read ends.
// It gets the repository for the holder's Owner (ownedBy, where the repository has it), so
// the pages in flight end when the holder goes.
template <typename Item, typename Repository, typename Query = NoListQuery,
          typename Summary = NoPageSummary>
class PagedListCubit : public Cubit<PagedListState<Item, Summary>>
{
    static constexpr bool kQueried = !std::is_same_v<Query, NoListQuery>;

public:
    using State = PagedListState<Item, Summary>;
    using Page = PageResult<Item, Summary>;
    using FetchPage = std::conditional_t<
        kQueried,
        std::function<QCoro::Task<Page>(const Repository &, const Query &, int page, int pageSize)>,
        std::function<QCoro::Task<Page>(const Repository &, int page, int pageSize)>>;

    static constexpr int kDefaultPageSize = 20;

    PagedListCubit(Repository repository, FetchPage fetchPage, int pageSize = kDefaultPageSize,
                   Query query = {})
        : Cubit<State>(State{})
        , m_repository(std::move(repository))
        , m_fetchPage(std::move(fetchPage))
        , m_pageSize(pageSize)
        , m_query(std::move(query))
    {}

    int pageSize() const { return m_pageSize; }
    // The query of the list shown, or of the read that will replace it.
    const Query &query() const { return m_query; }

    void load() { launch(reload()); }

    // The first page for query, from scratch; an answer for an older query is dropped.
    void load(Query query) requires kQueried { launch(reload(std::move(query))); }

    // load() that completes when its read has ended (its answer shown, dropped or failed),
    // and ends with OwnerGone when the holder is gone first.
    QCoro::Task<void> reload()
    {
        const quint64 generation = ++m_generation;
        this->emit(State{.status = PagedListStatus::loading});
        co_await readFirstPage(m_repository, generation);
    }

    QCoro::Task<void> reload(Query query) requires kQueried
    {
        m_query = std::move(query);
        return reload();
    }

    // Completes when the read has ended (its answer shown, dropped or failed), and ends
    // with OwnerGone when the holder is gone first; a caller that does not wait for it
    // hands it to launch().
    QCoro::Task<void> refresh()
    {
        const quint64 generation = ++m_generation;
        State next = this->state();
        next.status = PagedListStatus::loading;
        next.errorCode.clear();
        this->emit(std::move(next));
        co_await readFirstPage(m_repository.fresh(), generation);
    }

    // reload() past the memory cache (Repository::fresh()): the items go and the first page is
    // read again from scratch, for a list whose pull to refresh starts over.
    QCoro::Task<void> reloadFresh()
    {
        const quint64 generation = ++m_generation;
        this->emit(State{.status = PagedListStatus::loading});
        co_await readFirstPage(m_repository.fresh(), generation);
    }

    void loadMore()
    {
        const State &current = this->state();
        if (!current.hasMore || current.status == PagedListStatus::loading ||
            current.status == PagedListStatus::loadingMore)
            return;
        const int page = current.page + 1;
        State next = current;
        next.status = PagedListStatus::loadingMore;
        next.errorCode.clear();
        this->emit(std::move(next));
        launch(readNextPage(page, m_generation));
    }

private:
    QCoro::Task<void> readFirstPage(Repository repository, quint64 generation)
    {
        const Owner owner = this->owner();
        auto answer = co_await owner.attempt(asApiFailure(fetch(ownedBy(repository, owner), 1)));
        if (generation != m_generation)
            co_return;
        if (!answer)
            co_return fail(answer.error());
        Page first = std::move(answer).value();
        this->emit(State{.items = std::move(first.items),
                         .status = PagedListStatus::loaded,
                         .page = first.page.value_or(1),
                         .hasMore = first.hasMore,
                         .summary = std::move(first.summary)});
    }

    QCoro::Task<void> readNextPage(int page, quint64 generation)
    {
        const Owner owner = this->owner();
        auto answer =
            co_await owner.attempt(asApiFailure(fetch(ownedBy(m_repository, owner), page)));
        // A page of a list that has been read again since.
        if (generation != m_generation)
            co_return;
        if (!answer)
            co_return fail(answer.error());
        Page more = std::move(answer).value();
        State next = this->state();
        next.items.insert(next.items.end(), std::make_move_iterator(more.items.begin()),
                          std::make_move_iterator(more.items.end()));
        next.status = PagedListStatus::loaded;
        next.page = more.page.value_or(page);
        next.hasMore = more.hasMore;
        next.summary = std::move(more.summary);
        this->emit(std::move(next));
    }

    // The holder's reads end with it (ApiRepository::ownedBy), where the repository can.
    static Repository ownedBy(const Repository &repository, const Owner &owner)
    {
        if constexpr (requires { repository.ownedBy(ReadOwner()); })
            return repository.ownedBy(owner);
        else
            return repository;
    }

    QCoro::Task<Page> fetch(const Repository &repository, int page) const
    {
        if constexpr (kQueried)
            return m_fetchPage(repository, m_query, page, m_pageSize);
        else
            return m_fetchPage(repository, page, m_pageSize);
    }

    void fail(const ApiException &error)
    {
        State next = this->state();
        next.status = PagedListStatus::failed;
        next.errorCode = error.code();
        this->emit(std::move(next));
    }

    Repository m_repository;
    FetchPage m_fetchPage;
    int m_pageSize;
    Query m_query;
    quint64 m_generation = 0;
};

}  // namespace vorna
