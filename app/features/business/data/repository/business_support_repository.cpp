/*
 * Sends a dealer's support requests and turns the answers into models or a thread id. Each request
 * takes a client from api(), gets its path from supportPath() and awaits the answer. The two
 * public ways to start a thread share startThread() and differ only in the kind they send.
 */
#include "business_support_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

QString supportPath(const QString &dealerId, const QString &leaf)
{
    return apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("support"), leaf});
}

}  // namespace

// The id is taken by value so that the coroutine keeps its own copy; a reference could outlive the
// caller's string while the request is awaited.
QCoro::Task<std::vector<BusinessSupportThreadModel>>
BusinessSupportRepository::fetchThreads(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(supportPath(dealerId, QStringLiteral("threads")));
    co_return json_read::objects(answer, "items", &BusinessSupportThreadModel::fromMap);
}

QCoro::Task<QString> BusinessSupportRepository::startCustomerThread(QString dealerId,
                                                                    QString customerId) const
{
    // Not a coroutine itself: it hands on the task of startThread(), whose frame holds the moved
    // strings.
    return startThread(std::move(dealerId), QStringLiteral("customer"), std::move(customerId));
}

QCoro::Task<QString> BusinessSupportRepository::startStaffThread(QString dealerId,
                                                                 QString userId) const
{
    return startThread(std::move(dealerId), QStringLiteral("staff"), std::move(userId));
}

QCoro::Task<QString> BusinessSupportRepository::startThread(QString dealerId, QString kind,
                                                            QString targetUserId) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"kind", kind.toStdString()},
                         {"targetUserId", targetUserId.toStdString()}};
    const ordered_json answer =
        co_await client.post(supportPath(dealerId, QStringLiteral("threads")), std::move(body));
    // An answer without "threadId" gives an empty text and not an error, so the caller has to
    // check for it.
    co_return json_read::text(answer, "threadId");
}

QCoro::Task<std::vector<BusinessSupportCustomerModel>>
BusinessSupportRepository::searchCustomers(QString dealerId, QString query) const
{
    const ApiServiceV2 client = api();
    // The query goes out as given, with no trimming or minimum length applied here.
    ordered_json parameters = {{"q", query.toStdString()}};
    const ordered_json answer = co_await client.get(
        supportPath(dealerId, QStringLiteral("customers")), std::move(parameters));
    co_return json_read::objects(answer, "items", &BusinessSupportCustomerModel::fromMap);
}

}  // namespace vorna
