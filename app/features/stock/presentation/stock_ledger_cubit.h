#pragma once

#include "stock_ledger_state.h"

#include "features/stock/api/stock_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace vorna {

// The dealer's stock ledger, twenty movements a page, for all brands or one. The latest load
// wins: a page or a refresh that answers after a newer load is dropped.
class StockLedgerCubit final : public Cubit<StockLedgerState>
{
public:
    explicit StockLedgerCubit(QString dealerId, StockRepository repository = {});
    ~StockLedgerCubit() override;

    const QString &dealerId() const { return m_dealerId; }

    // The first page for brandId (none: all brands), through loading; completes when its
    // answer is shown or dropped.
    QCoro::Task<void> load(std::optional<QString> brandId = {});
    // The first page again with the filter of the loaded ledger (none after an error), read
    // fresh and through loading.
    QCoro::Task<void> refresh();
    // The next page, only while loaded with more to read and none loading; a failure shows
    // the ledger as it was and the next call asks for the same page.
    void loadMore();

private:
    class Pages;

    void show(int pagesStatus);

    QString m_dealerId;
    std::unique_ptr<Pages> m_pages;
    Subscription m_pagesShown;
    int m_pagesStatus = 0;
};

}  // namespace vorna
