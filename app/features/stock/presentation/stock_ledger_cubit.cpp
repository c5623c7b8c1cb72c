/*
 * Reads the ledger through a paged list and translates that list's status into the ledger's own
 * states. A call to load, refresh or loadMore goes to the inner list, whose changes come back
 * through one subscription to show, which emits the matching state. The balances travel as the
 * summary of a page, beside its movements.
 */
#include "stock_ledger_cubit.h"

#include "core/bloc/paged_list_cubit.h"

namespace vorna {

namespace {

struct StockLedgerQuery final
{
    std::optional<QString> brandId{};

    bool operator==(const StockLedgerQuery &) const = default;
};

struct StockLedgerSummary final
{
    std::vector<StockBrandBalanceModel> balances{};

    bool operator==(const StockLedgerSummary &) const = default;
};

using LedgerPage = PageResult<StockMovementModel, StockLedgerSummary>;

// The parameters are values because the repository and the brand reach it as references in the
// Pages callback, and the coroutine outlives that call.
QCoro::Task<LedgerPage> readLedgerPage(StockRepository repository, QString dealerId,
                                       std::optional<QString> brandId, int page, int limit)
{
    StockLedgerPageModel answer =
        co_await repository.ledger(std::move(dealerId), std::move(brandId), page, limit);
    co_return LedgerPage{.items = std::move(answer.items),
                         .hasMore = answer.hasMore,
                         .page = answer.page,
                         .summary = {std::move(answer.balances)}};
}

}  // namespace

class StockLedgerCubit::Pages final : public PagedListCubit<StockMovementModel, StockRepository,
                                                            StockLedgerQuery, StockLedgerSummary>
{
public:
    Pages(StockRepository repository, QString dealerId)
        : PagedListCubit(
              std::move(repository),
              [dealerId](const StockRepository &stock, const StockLedgerQuery &query, int page,
                         int size) {
                  return readLedgerPage(stock, dealerId, query.brandId, page, size);
              },
              StockRepository::kLedgerPageSize)
    {}
};

// Pages is given m_dealerId, not the parameter, which has been moved from by then. This relies on
// m_dealerId being declared before m_pages.
StockLedgerCubit::StockLedgerCubit(QString dealerId, StockRepository repository)
    : Cubit(StockLedgerInitial{})
    , m_dealerId(std::move(dealerId))
    , m_pages(std::make_unique<Pages>(std::move(repository), m_dealerId))
{
    m_pagesShown = m_pages->listen([this](const Pages::State &pages) { show(int(pages.status)); });
}

// Defined here because the header only declares Pages, and deleting it through the unique_ptr
// needs the whole type.
StockLedgerCubit::~StockLedgerCubit() = default;

// The status comes as an int since the header does not know PagedListStatus.
void StockLedgerCubit::show(int pagesStatus)
{
    const Pages::State &pages = m_pages->state();
    // The previous status has to be read before it is overwritten: it alone tells a failed further
    // page (loadingMore, then failed) from a failed first one (loading, then failed).
    const auto before = PagedListStatus(m_pagesStatus);
    m_pagesStatus = pagesStatus;
    const auto status = PagedListStatus(pagesStatus);
    if (status == PagedListStatus::initial)
        return emit(StockLedgerInitial{});
    if (status == PagedListStatus::loading)
        return emit(StockLedgerLoading{});
    // A failed further page shows the ledger as it was; a failed first page is the error.
    if (status == PagedListStatus::failed && before != PagedListStatus::loadingMore)
        return emit(StockLedgerError{pages.errorCode});
    emit(StockLedgerLoaded{.items = pages.items,
                           .balances = pages.summary.balances,
                           .brandId = m_pages->query().brandId,
                           .page = pages.page,
                           .hasMore = pages.hasMore,
                           .loadingMore = status == PagedListStatus::loadingMore});
}

QCoro::Task<void> StockLedgerCubit::load(std::optional<QString> brandId)
{
    return m_pages->reload(StockLedgerQuery{std::move(brandId)});
}

QCoro::Task<void> StockLedgerCubit::refresh()
{
    // A loaded ledger keeps its query, so a ledger filtered to one brand stays filtered. From the
    // other states the reading starts over for all brands.
    if (state().is<StockLedgerLoaded>())
        return m_pages->refresh();
    return m_pages->reload(StockLedgerQuery{});
}

void StockLedgerCubit::loadMore()
{
    const auto *loaded = state().as<StockLedgerLoaded>();
    if (!loaded || loaded->loadingMore || !loaded->hasMore)
        return;
    m_pages->loadMore();
}

}  // namespace vorna
