#pragma once

#include "admin_loyalty_state.h"

#include "features/admin_console/api/admin_ops_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// What a grant ended with: written, or the code the form shows (none while the same form's
// grant still runs: the press did nothing).
struct AdminLoyaltyGrantOutcome final
{
    bool written = false;
    bool busy = false;
    QString code{};
    std::optional<AdminLoyaltyBulkResult> bulk{};
};

// The loyalty page's holder: the grant history, 20 at a time, the merchants of the bulk form,
// the customer search and both grants. A first-page read replaces whatever read was running:
// a page that lands after it began is dropped, and a row the history already shows (by id)
// is not added twice. Each form's grant is a WriteIntent of its own, so a press again after
// a lost answer sends the same key, and a success or other figures make a new one.
class AdminLoyaltyCubit final : public Cubit<AdminLoyaltyState>
{
public:
    static constexpr int kSearchLimit = 5;

    explicit AdminLoyaltyCubit(AdminOpsRepository repository = {});

    // The first history page; the rows shown stay while it loads and when it fails.
    QCoro::Task<void> loadGrants();
    // The next history page, unless one is loading, none follows or the first is loading.
    void loadMoreGrants();
    QCoro::Task<void> loadMerchants();
    // At most five customers whose name or phone matches query (trimmed); none for a blank
    // query. Throws what the repository throws.
    QCoro::Task<std::vector<AdminLoyaltyCustomerRow>> searchCustomers(QString query);

    // adjust's idempotencyKey is made here, once per figures.
    QCoro::Task<AdminLoyaltyGrantOutcome> grantSingle(AdminOpsRepository::LoyaltyAdjust adjust);
    QCoro::Task<AdminLoyaltyGrantOutcome> grantBulk(AdminOpsRepository::LoyaltyBulkAdjust adjust);

    bool singleBusy() const { return m_single.running(); }
    bool bulkBusy() const { return m_bulk.running(); }
    // The key the next press of either form would carry again, if its last try is unsettled.
    const std::optional<WriteAttempt> &pendingSingle() const { return m_single.pending(); }

private:
    QCoro::Task<void> readNextPage(qint64 page, quint64 generation);
    void appendGrants(std::vector<AdminLoyaltyGrantRow> &into, std::vector<AdminLoyaltyGrantRow> rows);

    AdminOpsRepository m_repository;
    WriteIntent m_single;
    WriteIntent m_bulk;
    quint64 m_generation = 0;
};

}  // namespace vorna
