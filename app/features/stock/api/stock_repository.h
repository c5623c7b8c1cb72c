#pragma once

#include "features/stock/api/stock_entry_request.h"
#include "features/stock/api/stock_ledger_page_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The dealer's stock ledger, its movements, approvals and brand policies. No state; failures
// (ApiException, ModelFormatError) reach the caller.
class StockRepository final : public ApiRepository<StockRepository>
{
public:
    static constexpr int kLedgerPageSize = 20;

    StockRepository() = default;

    // The key of a new movement: now in UTC as ISO 8601 with milliseconds and "Z", "-" and
    // the dealer.
    static QString entryKey(const QDateTime &now, const QString &dealerId);

    // GET "/dealers/:dealerId/stock" with "brand" only when one is given, "page", "limit".
    QCoro::Task<StockLedgerPageModel> ledger(QString dealerId, std::optional<QString> brandId = {},
                                             int page = 1, int limit = kLedgerPageSize) const;
    // GET "/dealers/:dealerId/stock/pending": "items" (none when not a list); an item that is
    // no object fails the call.
    QCoro::Task<std::vector<StockMovementModel>> pending(QString dealerId) const;
    // POST "/dealers/:dealerId/stock".
    QCoro::Task<StockMovementModel> addEntry(QString dealerId, StockEntryRequest entry,
                                             QString idempotencyKey) const;
    // PATCH "/dealers/:dealerId/stock/:id" {"qtyFull", "qtyHalf", "qtyEmpty", "note"}.
    QCoro::Task<StockMovementModel> updateEntry(QString dealerId, QString id,
                                                StockEntryCorrection correction) const;
    // DELETE "/dealers/:dealerId/stock/:id".
    QCoro::Task<void> deleteEntry(QString dealerId, QString id) const;
    // POST "/dealers/:dealerId/stock/:id/approve" and ".../decline", no body.
    QCoro::Task<StockMovementModel> approve(QString dealerId, QString id) const;
    QCoro::Task<StockMovementModel> decline(QString dealerId, QString id) const;
    // PATCH "/dealers/:dealerId/brand-policies/:brandId" with the change's keys in the order
    // "onSale", "lowStockThreshold", "stockTracked", "sellsNew".
    QCoro::Task<void> updateBrandPolicy(QString dealerId, QString brandId,
                                        BrandPolicyChange change) const;
    // DELETE "/dealers/:dealerId/brand-policies/:brandId": the brand is no longer tracked.
    QCoro::Task<void> removeBrandPolicy(QString dealerId, QString brandId) const;

private:
    QCoro::Task<StockMovementModel> decide(QString dealerId, QString id, QString decision) const;
};

}  // namespace vorna
