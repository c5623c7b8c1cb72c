#pragma once

#include "features/credit/api/credit_repository.h"
#include "features/credit/api/credit_write_outcome.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/bloc/write_intent.h"

namespace vorna {

// What the reseller list shows: the trimmed search text and the aging filter ("all", "a30",
// "a60", "a60p", "lent").
struct CreditListQuery final
{
    QString q{};
    QString aging = QStringLiteral("all");

    bool operator==(const CreditListQuery &) const = default;
};

// The totals over every account the query selects, from the last page read.
struct CreditListTotals final
{
    qint64 outstandingFiltered = 0;
    qint64 over60Total = 0;
    qint64 lentOutTotal = 0;
    qint64 depositHeldTotal = 0;

    bool operator==(const CreditListTotals &) const = default;
};

// A dealer's credit accounts, 20 a page, for a search and an aging filter; the latest load
// wins. A retry or a refresh reads again what the list shows. An account that a further page
// repeats (the list moved between two pages) is shown once, where it came first.
class DealerCreditListCubit final
    : public PagedListCubit<CreditAccountModel, CreditRepository, CreditListQuery, CreditListTotals>
{
public:
    explicit DealerCreditListCubit(QString dealerId, CreditRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }

    // The first page for aging and q (trimmed; blank counts as no search).
    void loadFor(QString aging, QString q);

    // Opens an account, once however often it is asked while it runs (busy); an opened
    // account reads the list again.
    QCoro::Task<CreditWriteOutcome> openAccount(CreditRepository::NewAccount account);
    bool isOpening() const { return m_opening.running(); }

private:
    QString m_dealerId;
    CreditRepository m_credit;
    WriteIntent m_opening;
};

}  // namespace vorna
