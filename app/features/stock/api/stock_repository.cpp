/*
 * Talks to the server about a dealer's stock: each request method builds a path from segments,
 * sends a JSON query or body where one is needed, and turns the answer into models. Adding,
 * correcting, approving and declining share one check of the answer, while the ledger and the
 * pending list read theirs in their own way. The arguments are taken by value, so they live in the
 * coroutine for as long as the request runs.
 */
#include "stock_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kStockDealersSegment = QStringLiteral("dealers");
const QString kStockSegment = QStringLiteral("stock");
const QString kBrandPoliciesSegment = QStringLiteral("brand-policies");

// Serves both the movement's time and its idempotency key, so the two have one format.
QString isoUtcWithMs(const QDateTime &instant)
{
    // The conversion must come first, since the "Z" is only appended as text: 05:45 in Nepal on 1
    // May 2024 becomes 2024-05-01T00:00:00.000Z.
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// Shared by the calls that answer with a single movement. Without the object check, an answer of
// another shape could pass for a movement made of defaults.
StockMovementModel movementAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return StockMovementModel::fromMap(answer);
}

}  // namespace

QString StockRepository::entryKey(const QDateTime &now, const QString &dealerId)
{
    // For dealer "d1" at that UTC midnight the key is 2024-05-01T00:00:00.000Z-d1. Two calls for
    // one dealer within the same millisecond give the same key, so a new entry needs its own
    // moment.
    return isoUtcWithMs(now) + u'-' + dealerId;
}

QCoro::Task<StockLedgerPageModel>
StockRepository::ledger(QString dealerId, std::optional<QString> brandId, int page, int limit) const
{
    // Held as a local, so the client stays alive across the await and nothing after it touches the
    // repository.
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kStockSegment});
    ordered_json query = ordered_json::object();
    if (brandId)
        query["brand"] = brandId->toStdString();
    query["page"] = page;
    query["limit"] = limit;
    const ordered_json answer = co_await client.get(path, std::move(query));
    co_return StockLedgerPageModel::fromMap(answer);
}

// Stricter than ledger(): one element that is no object throws, and the movements read before it
// are lost with the call, where ledger() skips such an element.
QCoro::Task<std::vector<StockMovementModel>> StockRepository::pending(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path =
        apiPath({kStockDealersSegment, dealerId, kStockSegment, QStringLiteral("pending")});
    const ordered_json answer = co_await client.get(path, ordered_json::object());
    std::vector<StockMovementModel> items;
    const ordered_json *list = json_read::member(answer, "items");
    // No list counts as nothing pending, not as a failure.
    if (!list || !list->is_array())
        co_return items;
    for (const ordered_json &item : *list) {
        if (!item.is_object())
            throw ModelFormatError("items");
        items.push_back(StockMovementModel::fromMap(item));
    }
    co_return items;
}

// The caller supplies the key, so that sending the same entry again can carry the same one.
QCoro::Task<StockMovementModel> StockRepository::addEntry(QString dealerId, StockEntryRequest entry,
                                                          QString idempotencyKey) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kStockSegment});
    ordered_json body = ordered_json::object();
    body["brandId"] = entry.brandId.toStdString();
    body["direction"] = entry.direction.toStdString();
    body["counterparty"] = entry.counterparty.toStdString();
    body["qtyFull"] = entry.qtyFull;
    body["qtyHalf"] = entry.qtyHalf;
    body["qtyEmpty"] = entry.qtyEmpty;
    // Left out when none, so the server can tell "no price" from a price of 0, which is sent.
    if (entry.totalPrice)
        body["totalPrice"] = *entry.totalPrice;
    body["note"] = entry.note.toStdString();
    if (entry.occurredAt)
        body["occurredAt"] = isoUtcWithMs(*entry.occurredAt).toStdString();
    body["idempotencyKey"] = idempotencyKey.toStdString();
    const ordered_json answer = co_await client.post(path, std::move(body));
    co_return movementAnswer(answer);
}

// All four fields go out each time, so the correction must hold the complete figures: a count left
// at its default is sent as 0 and an untouched note as an empty text.
QCoro::Task<StockMovementModel> StockRepository::updateEntry(QString dealerId, QString id,
                                                             StockEntryCorrection correction) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kStockSegment, id});
    // Each inner pair starts with a text, which is what makes the JSON library build an object
    // here and not an array of arrays.
    ordered_json body = {{"qtyFull", correction.qtyFull},
                         {"qtyHalf", correction.qtyHalf},
                         {"qtyEmpty", correction.qtyEmpty},
                         {"note", correction.note.toStdString()}};
    const ordered_json answer = co_await client.patch(path, std::move(body));
    co_return movementAnswer(answer);
}

QCoro::Task<void> StockRepository::deleteEntry(QString dealerId, QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kStockSegment, id});
    co_await client.del(path);
}

QCoro::Task<StockMovementModel> StockRepository::approve(QString dealerId, QString id) const
{
    // Not a coroutine itself: it passes on the task of decide(), which has taken over both ids.
    return decide(std::move(dealerId), std::move(id), QStringLiteral("approve"));
}

QCoro::Task<StockMovementModel> StockRepository::decline(QString dealerId, QString id) const
{
    return decide(std::move(dealerId), std::move(id), QStringLiteral("decline"));
}

// The decision is the last path segment, so "approve" for movement "m1" posts to
// ".../stock/m1/approve".
QCoro::Task<StockMovementModel> StockRepository::decide(QString dealerId, QString id,
                                                        QString decision) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kStockSegment, id, decision});
    const ordered_json answer = co_await client.post(path);
    co_return movementAnswer(answer);
}

QCoro::Task<void> StockRepository::updateBrandPolicy(QString dealerId, QString brandId,
                                                     BrandPolicyChange change) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kBrandPoliciesSegment, brandId});
    // Made an object at once, so a change with no field set is sent as {} and not as null.
    ordered_json body = ordered_json::object();
    if (change.onSale)
        body["onSale"] = *change.onSale;
    // Three outcomes: null removes the alert, a number sets it, and no key at all leaves the
    // threshold out of the change. Clearing is tested first, so it wins over a number of 5 set
    // beside it.
    if (change.clearThreshold)
        body["lowStockThreshold"] = nullptr;
    else if (change.lowStockThreshold)
        body["lowStockThreshold"] = *change.lowStockThreshold;
    if (change.stockTracked)
        body["stockTracked"] = *change.stockTracked;
    if (change.sellsNew)
        body["sellsNew"] = *change.sellsNew;
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> StockRepository::removeBrandPolicy(QString dealerId, QString brandId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({kStockDealersSegment, dealerId, kBrandPoliciesSegment, brandId});
    co_await client.del(path);
}

}  // namespace vorna
