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
#include <utility>

namespace vorna {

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
// load() reads the first page from scratch, refresh() reads it again with fresh reads
// (Repository::fresh()) while the items stay shown and can be awaited (pull to refresh), loadMore()
// reads the next page and is ignored while a read runs or when no further page exists. The latest
// first-page read wins: an answer to any read started before it is dropped when it arrives.
// Failures end in the failed status with the error's code; the items read so far stay.
//
// fetchPage is called at once and must return the repository's task: a plain function or
// a lambda that is no coroutine itself, since the holder may be gone before the read ends.
template <typename Item, typename Repository>
class PagedListCubit : public Cubit<PagedListState<Item>>
{
public:
    using State = PagedListState<Item>;
    using FetchPage =
        std::function<QCoro::Task<PageResult<Item>>(const Repository &, int page, int pageSize)>;

    static constexpr int kDefaultPageSize = 20;

    PagedListCubit(Repository repository, FetchPage fetchPage, int pageSize = kDefaultPageSize)
        : Cubit<State>(State{})
        , m_repository(std::move(repository))
        , m_fetchPage(std::move(fetchPage))
        , m_pageSize(pageSize)
    {}

    int pageSize() const { return m_pageSize; }

    void load()
    {
        const quint64 generation = ++m_generation;
        this->emit(State{.status = PagedListStatus::loading});
        launch(readFirstPage(m_repository, generation));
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
        auto answer = co_await owner.attempt(asApiFailure(m_fetchPage(repository, 1, m_pageSize)));
        if (generation != m_generation)
            co_return;
        if (!answer)
            co_return fail(answer.error());
        PageResult<Item> first = std::move(answer).value();
        this->emit(State{.items = std::move(first.items),
                         .status = PagedListStatus::loaded,
                         .page = 1,
                         .hasMore = first.hasMore});
    }

    QCoro::Task<void> readNextPage(int page, quint64 generation)
    {
        const Owner owner = this->owner();
        auto answer =
            co_await owner.attempt(asApiFailure(m_fetchPage(m_repository, page, m_pageSize)));
        // A page of a list that has been read again since.
        if (generation != m_generation)
            co_return;
        if (!answer)
            co_return fail(answer.error());
        PageResult<Item> more = std::move(answer).value();
        State next = this->state();
        next.items.insert(next.items.end(), std::make_move_iterator(more.items.begin()),
                          std::make_move_iterator(more.items.end()));
        next.status = PagedListStatus::loaded;
        next.page = page;
        next.hasMore = more.hasMore;
        this->emit(std::move(next));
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
    quint64 m_generation = 0;
};

}  // namespace vorna
