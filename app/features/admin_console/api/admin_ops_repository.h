#pragma once

#include "admin_loyalty_models.h"

#include "features/admin_console/data/models/admin_area_request.h"
#include "features/admin_console/data/models/admin_dashboard_model.h"
#include "features/admin_console/data/models/admin_dealer_detail.h"
#include "features/admin_console/data/models/admin_roster_group.h"
#include "features/admin_console/data/models/admin_service_area_row.h"
#include "features/admin_console/data/models/admin_stock_row.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

// The administrator's operational calls. Holds no state; whatever the client throws
// (ApiException) and the readers refuse (ModelFormatError) reaches the caller. Ids go into
// paths as one encoded segment each. Arguments that are structs are named locals at the call
// site (docs/coroutines.md).
class AdminOpsRepository final : public ApiRepository<AdminOpsRepository>
{
public:
    struct LoyaltyAdjust
    {
        QString userId{};
        qint64 points = 0;  // negative takes points away
        QString note{};
        QString orderNumber{};  // sent trimmed, when that is not empty
        QString idempotencyKey{};
    };
    struct LoyaltyBulkAdjust
    {
        QString target{};  // "merchant", "users" or "all"
        std::optional<QString> dealerId{};
        std::optional<QStringList> userIds{};
        qint64 points = 0;
        QString note{};
        QString idempotencyKey{};
    };

    AdminOpsRepository() = default;

    // The ISO calendar date of date, the year at least four digits (0987-03-05).
    static QString dayText(const QDate &date);

    // GET "/admin/dashboard"?from=&to=, both days in the range.
    QCoro::Task<AdminDashboardModel> dashboard(QDate from, QDate to) const;

    // GET "/admin/loyalty/customers"?search=&page=&limit= ("search" trimmed, when not empty).
    QCoro::Task<AdminLoyaltyCustomersPageModel> loyaltyCustomers(int page, int limit,
                                                                 QString search) const;
    // GET "/admin/loyalty/grants"?page=&limit=20.
    QCoro::Task<AdminLoyaltyGrantsPageModel> loyaltyGrants(int page) const;
    // GET "/admin/loyalty/merchants".
    QCoro::Task<AdminLoyaltyMerchantsModel> loyaltyMerchants() const;
    // POST "/admin/loyalty/adjust" {"userId", "points", "note", "orderNumber"?,
    // "idempotencyKey"}; the answer is not read.
    QCoro::Task<void> adjustLoyaltyPoints(LoyaltyAdjust adjust) const;
    // POST "/admin/loyalty/bulk-adjust" {"target", "dealerId"?, "userIds"?, "points", "note",
    // "idempotencyKey"}.
    QCoro::Task<AdminLoyaltyBulkResult> bulkAdjustLoyaltyPoints(LoyaltyBulkAdjust adjust) const;

    // GET "/admin/service-areas" (?dealerId= when one is given).
    QCoro::Task<std::vector<AdminServiceAreaRow>> serviceAreas(std::optional<QString> dealerId) const;

    // GET "/admin/area-requests"?status=.
    QCoro::Task<std::vector<AdminAreaRequest>> areaRequests(QString status) const;
    // PATCH "/admin/area-requests/:id/triage" {"status"}; the answer is not read.
    QCoro::Task<void> setAreaRequestTriage(QString id, QString status) const;

    // GET "/admin/roster" (?dealerId= when one is given).
    QCoro::Task<std::vector<AdminRosterGroup>> roster(std::optional<QString> dealerId) const;
    // POST "/admin/orders/:id/unassign"; the answer is not read.
    QCoro::Task<void> unassignOrder(QString orderId) const;

    // GET "/admin/dealers/:id".
    QCoro::Task<AdminDealerDetail> dealer(QString dealerId) const;
    // POST "/admin/dealers/:id/suspend" and "/reactivate": any 2xx answer, an empty one
    // included, is the change made.
    QCoro::Task<void> suspendDealer(QString dealerId) const;
    QCoro::Task<void> reactivateDealer(QString dealerId) const;

    // GET "/admin/stock" (?dealerId= when one is given).
    QCoro::Task<std::vector<AdminStockRow>> stock(std::optional<QString> dealerId) const;
};

}  // namespace vorna
