/*
 * Wraps the administrator's requests as coroutines that share one path: build a query or body,
 * await the client, then hand the answer to a model's reader. Parameters are taken by value, so
 * each coroutine frame owns its copies and they outlive the caller's while the request is pending.
 * The loyalty reads first pass objectAnswer, whereas the other reads leave the shape of the answer
 * to their readers. Calls that return nothing still await the request, which is how a failure
 * reaches the caller.
 */
#include "admin_ops_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// Starts from an empty object, so no merchant gives {} and not null. Only nullopt leaves the key
// out: an optional that holds an empty string is still sent as "dealerId".
ordered_json dealerQuery(const std::optional<QString> &dealerId)
{
    ordered_json query = ordered_json::object();
    if (dealerId)
        query["dealerId"] = dealerId->toStdString();
    return query;
}

// Refuses a list, a text or null at the top level before a loyalty reader looks for keys in it. It
// returns the very reference it was given, so the argument must outlive the result; pass a named
// local, as the callers do.
const ordered_json &objectAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

}  // namespace

// Pads with zeros by hand: 5 March 2024 gives "2024-03-05". An invalid QDate has 0 for all three
// parts and gives "0000-00-00", so callers should pass valid dates.
QString AdminOpsRepository::dayText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<AdminDashboardModel> AdminOpsRepository::dashboard(QDate from, QDate to) const
{
    const ApiServiceV2 api = this->api();
    // The days are sent as given; that from is not later than to is not checked here.
    ordered_json query = {{"from", dayText(from).toStdString()}, {"to", dayText(to).toStdString()}};
    const ordered_json answer = co_await api.get(QStringLiteral("/admin/dashboard"), std::move(query));
    co_return AdminDashboardModel::fromMap(answer);
}

QCoro::Task<AdminLoyaltyCustomersPageModel>
AdminOpsRepository::loyaltyCustomers(int page, int limit, QString search) const
{
    const ApiServiceV2 api = this->api();
    ordered_json query = ordered_json::object();
    const QString trimmed = search.trimmed();
    // The trimmed text is both tested and sent: "  Ana " goes out as "Ana", and a search of spaces
    // alone adds no key, the same as no search.
    if (!trimmed.isEmpty())
        query["search"] = trimmed.toStdString();
    query["page"] = page;
    query["limit"] = limit;
    const ordered_json answer =
        co_await api.get(QStringLiteral("/admin/loyalty/customers"), std::move(query));
    co_return AdminLoyaltyCustomersPageModel::fromMap(objectAnswer(answer));
}

QCoro::Task<AdminLoyaltyGrantsPageModel> AdminOpsRepository::loyaltyGrants(int page) const
{
    const ApiServiceV2 api = this->api();
    // The page size is fixed here, unlike loyaltyCustomers, where the caller chooses the limit.
    ordered_json query = {{"page", page}, {"limit", 20}};
    const ordered_json answer =
        co_await api.get(QStringLiteral("/admin/loyalty/grants"), std::move(query));
    co_return AdminLoyaltyGrantsPageModel::fromMap(objectAnswer(answer));
}

QCoro::Task<AdminLoyaltyMerchantsModel> AdminOpsRepository::loyaltyMerchants() const
{
    const ApiServiceV2 api = this->api();
    const ordered_json answer = co_await api.get(QStringLiteral("/admin/loyalty/merchants"));
    co_return AdminLoyaltyMerchantsModel::fromMap(objectAnswer(answer));
}

QCoro::Task<void> AdminOpsRepository::adjustLoyaltyPoints(LoyaltyAdjust adjust) const
{
    const ApiServiceV2 api = this->api();
    ordered_json body = ordered_json::object();
    body["userId"] = adjust.userId.toStdString();
    body["points"] = adjust.points;
    // The note goes out as typed; of the texts in this body, the order number alone is trimmed.
    body["note"] = adjust.note.toStdString();
    const QString orderNumber = adjust.orderNumber.trimmed();
    if (!orderNumber.isEmpty())
        body["orderNumber"] = orderNumber.toStdString();
    // The key is the caller's and is not generated here. A retry of the same adjustment has to
    // carry the same key, and a new adjustment a new one, for the server to tell them apart.
    body["idempotencyKey"] = adjust.idempotencyKey.toStdString();
    co_await api.post(QStringLiteral("/admin/loyalty/adjust"), std::move(body));
}

QCoro::Task<AdminLoyaltyBulkResult>
AdminOpsRepository::bulkAdjustLoyaltyPoints(LoyaltyBulkAdjust adjust) const
{
    const ApiServiceV2 api = this->api();
    ordered_json body = ordered_json::object();
    // Which optional field belongs to which target is not checked: dealerId and userIds are sent
    // whenever they are set, whatever the target says.
    body["target"] = adjust.target.toStdString();
    if (adjust.dealerId)
        body["dealerId"] = adjust.dealerId->toStdString();
    if (adjust.userIds) {
        // Created as an array so that a list without ids is sent as [] and not as null. An unset
        // userIds leaves the key out altogether, which is a different request.
        ordered_json ids = ordered_json::array();
        for (const QString &id : *adjust.userIds)
            ids.push_back(id.toStdString());
        body["userIds"] = std::move(ids);
    }
    body["points"] = adjust.points;
    body["note"] = adjust.note.toStdString();
    body["idempotencyKey"] = adjust.idempotencyKey.toStdString();
    const ordered_json answer =
        co_await api.post(QStringLiteral("/admin/loyalty/bulk-adjust"), std::move(body));
    co_return AdminLoyaltyBulkResult::fromMap(objectAnswer(answer));
}

QCoro::Task<std::vector<AdminServiceAreaRow>>
AdminOpsRepository::serviceAreas(std::optional<QString> dealerId) const
{
    const ApiServiceV2 api = this->api();
    ordered_json query = dealerQuery(dealerId);
    const ordered_json answer =
        co_await api.get(QStringLiteral("/admin/service-areas"), std::move(query));
    co_return adminServiceAreasOf(answer);
}

QCoro::Task<std::vector<AdminAreaRequest>> AdminOpsRepository::areaRequests(QString status) const
{
    const ApiServiceV2 api = this->api();
    // Both pairs of braces matter: a single pair would build the list ["status", "new"] instead of
    // the object {"status": "new"}.
    ordered_json query = {{"status", status.toStdString()}};
    const ordered_json answer =
        co_await api.get(QStringLiteral("/admin/area-requests"), std::move(query));
    co_return adminAreaRequestsOf(answer);
}

QCoro::Task<void> AdminOpsRepository::setAreaRequestTriage(QString id, QString status) const
{
    const ApiServiceV2 api = this->api();
    // Built from segments and not by joining text, so an id such as "a/b" stays one segment and
    // "triage" keeps its place after it.
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("area-requests"), id,
                                  QStringLiteral("triage")});
    ordered_json body = {{"status", status.toStdString()}};
    co_await api.patch(path, std::move(body));
}

QCoro::Task<std::vector<AdminRosterGroup>>
AdminOpsRepository::roster(std::optional<QString> dealerId) const
{
    const ApiServiceV2 api = this->api();
    ordered_json query = dealerQuery(dealerId);
    const ordered_json answer = co_await api.get(QStringLiteral("/admin/roster"), std::move(query));
    co_return adminRosterOf(answer);
}

QCoro::Task<void> AdminOpsRepository::unassignOrder(QString orderId) const
{
    const ApiServiceV2 api = this->api();
    // The order is named by the path alone; the request is sent without a body.
    const QString path = apiPath(
        {QStringLiteral("admin"), QStringLiteral("orders"), orderId, QStringLiteral("unassign")});
    co_await api.post(path);
}

QCoro::Task<AdminDealerDetail> AdminOpsRepository::dealer(QString dealerId) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("dealers"), dealerId});
    const ordered_json answer = co_await api.get(path);
    // No objectAnswer here: the answer goes to the reader as it came, so what it accepts is
    // decided in AdminDealerDetail.
    co_return AdminDealerDetail::fromMap(answer);
}

QCoro::Task<void> AdminOpsRepository::suspendDealer(QString dealerId) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath(
        {QStringLiteral("admin"), QStringLiteral("dealers"), dealerId, QStringLiteral("suspend")});
    co_await api.post(path);
}

QCoro::Task<void> AdminOpsRepository::reactivateDealer(QString dealerId) const
{
    const ApiServiceV2 api = this->api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("dealers"), dealerId,
                                  QStringLiteral("reactivate")});
    co_await api.post(path);
}

// Without a merchant the query is empty and the rows of all merchants are asked for, as in roster
// and serviceAreas.
QCoro::Task<std::vector<AdminStockRow>> AdminOpsRepository::stock(std::optional<QString> dealerId) const
{
    const ApiServiceV2 api = this->api();
    ordered_json query = dealerQuery(dealerId);
    const ordered_json answer = co_await api.get(QStringLiteral("/admin/stock"), std::move(query));
    co_return adminStockOf(answer);
}

}  // namespace vorna
