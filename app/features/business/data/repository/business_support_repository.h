#pragma once

#include "features/business/data/models/business_support_customer_model.h"
#include "features/business/data/models/business_support_thread_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// A dealer's support threads under "/dealers/:dealerId/support/". A plain value; failures
// reach the caller. A thread's messages are read and sent by the support feature's
// repository for the dealer (SupportRepository::ofDealer).
class BusinessSupportRepository final : public ApiRepository<BusinessSupportRepository>
{
public:
    BusinessSupportRepository() = default;

    // GET "threads": the answer's "items" (none when missing or not a list).
    QCoro::Task<std::vector<BusinessSupportThreadModel>> fetchThreads(QString dealerId) const;
    // POST "threads" {"kind": "customer", "targetUserId"}: the thread's id.
    QCoro::Task<QString> startCustomerThread(QString dealerId, QString customerId) const;
    // POST "threads" {"kind": "staff", "targetUserId"}: the thread's id.
    QCoro::Task<QString> startStaffThread(QString dealerId, QString userId) const;
    // GET "customers?q=": the answer's "items" (none when not a list).
    QCoro::Task<std::vector<BusinessSupportCustomerModel>> searchCustomers(QString dealerId,
                                                                          QString query) const;

private:
    QCoro::Task<QString> startThread(QString dealerId, QString kind, QString targetUserId) const;
};

}  // namespace vorna
