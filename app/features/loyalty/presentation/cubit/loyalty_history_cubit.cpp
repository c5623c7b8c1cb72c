/*
 * Gives the paged list its page reader and its placeholder rows. The base class is handed
 * fetchLedgerPage, and each page costs one summary request, of which the items, the page number
 * and hasMore are kept.
 */
#include "loyalty_history_cubit.h"

namespace vorna {

namespace {

QCoro::Task<PageResult<LoyaltyLedgerItem>> readLedgerPage(LoyaltyRepository repository, int page,
                                                          int pageSize)
{
    LoyaltySummaryModel summary = co_await repository.getSummary(page, pageSize);
    co_return PageResult<LoyaltyLedgerItem>{
        .items = std::move(summary.items), .hasMore = summary.hasMore, .page = summary.page};
}

// A plain function, not a coroutine: it copies the repository during the call, and readLedgerPage
// keeps that copy in its own frame. A coroutine holding the reference could outlive what it refers
// to.
QCoro::Task<PageResult<LoyaltyLedgerItem>> fetchLedgerPage(const LoyaltyRepository &repository,
                                                           int page, int pageSize)
{
    return readLedgerPage(repository, page, pageSize);
}

}  // namespace

LoyaltyHistoryCubit::LoyaltyHistoryCubit(LoyaltyRepository repository)
    : PagedListCubit(std::move(repository), &fetchLedgerPage, kPageSize)
{}

const std::vector<LoyaltyLedgerItem> &LoyaltyHistoryCubit::placeholderRows()
{
    static const std::vector<LoyaltyLedgerItem> rows = [] {
        // A fixed date, not the clock's, keeps the placeholders the same from run to run.
        const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 0));
        const QString bullets(12, QChar(0x2022));
        std::vector<LoyaltyLedgerItem> placeholders;
        for (const char *kind : {"earn", "redeem", "earn"})
            placeholders.push_back({.kind = QString::fromLatin1(kind),
                                    .points = 100,
                                    .occurredAt = newYear,
                                    .note = bullets});
        return placeholders;
    }();
    return rows;
}

}  // namespace vorna
