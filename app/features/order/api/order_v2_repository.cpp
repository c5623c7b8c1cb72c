/*
 * Sends order requests and turns the answers into models. Each public method builds a JSON body or
 * query and hands it to a small coroutine that awaits the client, checks that the answer is an
 * object and parses it; getById() does these steps itself. Optional values are left out of the
 * request when unset instead of being sent as null. Methods that only forward return the helper's
 * task directly, the others are coroutines of their own.
 */
#include "order_v2_repository.h"

#include "order_create_request.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Starts as an explicit array so that no lines give [] and not null, which is what a default JSON
// value would be.
ordered_json intentLines(const std::vector<OrderLineModel> &lines)
{
    ordered_json list = ordered_json::array();
    for (const OrderLineModel &line : lines)
        list.push_back(line.toIntentMap());
    return list;
}

// Decides by presence, not content: an unset value adds no key, while an empty text is sent as "".
void putText(ordered_json &json, const char *key, const std::optional<QString> &value)
{
    if (value)
        json[key] = value->toStdString();
}

// Every answer here is an object; anything else is a document the readers refuse.
const ordered_json &orderAnswerObject(const ordered_json &answer)
{
    // Checked before parsing so that a list or a bare value is reported as a ModelFormatError. The
    // result is the argument itself, so the caller must keep the answer alive while reading it.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return answer;
}

// Parameters are taken by value because a coroutine keeps them in its frame across the co_await;
// references to a caller's locals could be gone by the time the answer arrives.
QCoro::Task<OrderV2Model> postForOrder(ApiServiceV2 client, QString path, ordered_json body)
{
    const ordered_json answer = co_await client.post(std::move(path), std::move(body));
    co_return OrderV2Model::fromMap(orderAnswerObject(answer));
}

QCoro::Task<OrderQuoteModel> postForQuote(ApiServiceV2 client, QString path, ordered_json body)
{
    const ordered_json answer = co_await client.post(std::move(path), std::move(body));
    co_return OrderQuoteModel::fromMap(orderAnswerObject(answer));
}

QCoro::Task<OrderListPage> getOrderPage(ApiServiceV2 client, ordered_json query)
{
    // Held in a local, since orderAnswerObject() hands back a reference to it.
    const ordered_json answer = co_await client.get(QStringLiteral("/orders"), std::move(query));
    co_return OrderListPage::fromMap(orderAnswerObject(answer));
}

// With no action the path names the order itself, otherwise an operation on it.
QString orderPath(const QString &id, const QString &action = {})
{
    return action.isEmpty() ? apiPath({QStringLiteral("orders"), id})
                            : apiPath({QStringLiteral("orders"), id, action});
}

}  // namespace

QString OrderV2Repository::isoText(const QDateTime &time)
{
    // Milliseconds take three digits, as in 07:08:09.010. The clock reading is written as it
    // stands, without conversion, and Z is added for a UTC time alone.
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (time.timeSpec() == Qt::UTC)
        text += u'Z';
    return text;
}

QCoro::Task<OrderQuoteModel> OrderV2Repository::quote(std::vector<OrderLineModel> lines,
                                                      bool redeemLoyaltyPoints, double lat,
                                                      double lng) const
{
    // A braced list made up of pairs with a text first becomes a JSON object; the bodies below
    // rely on this too.
    ordered_json body = {{"lat", lat}, {"lng", lng}, {"lines", intentLines(lines)}};
    // Sent only when true; a false flag is expressed by leaving out the key.
    if (redeemLoyaltyPoints)
        body["redeemLoyaltyPoints"] = true;
    return postForQuote(api(), QStringLiteral("/orders/quote"), std::move(body));
}

QCoro::Task<OrderV2Model> OrderV2Repository::create(OrderCreateRequest request) const
{
    // These keys are always sent, as is paymentMethod; the insurance document and the two flags
    // depend on the request. Being an ordered_json, the body keeps its keys in the order they are
    // added here.
    ordered_json body = {{"lat", request.lat},
                         {"lng", request.lng},
                         {"lines", intentLines(request.lines)},
                         {"delivery", request.delivery},
                         {"contact", request.contact},
                         {"expectedTotal", request.expectedTotal}};
    putText(body, "insuranceDocumentId", request.insuranceDocumentId);
    if (request.redeemLoyaltyPoints)
        body["redeemLoyaltyPoints"] = true;
    body["paymentMethod"] = request.paymentMethod.toStdString();
    if (request.signWithSaved)
        body["signWithSaved"] = true;
    return postForOrder(api(), QStringLiteral("/orders"), std::move(body));
}

QCoro::Task<OrderListPage> OrderV2Repository::listMine(ListMineQuery query) const
{
    ordered_json params = ordered_json::object();
    // An empty search text is treated like none, which putText() would not do.
    if (query.q && !query.q->isEmpty())
        params["q"] = query.q->toStdString();
    if (!query.statuses.isEmpty())
        params["status"] = query.statuses.join(u',').toStdString();
    putText(params, "paymentState", query.paymentState);
    params["page"] = query.page;
    params["limit"] = query.limit;
    return getOrderPage(api(), std::move(params));
}

QCoro::Task<OrderListPage> OrderV2Repository::listForDealer(DealerListQuery query) const
{
    // The dealer is always named; here status is a single optional text, not a list as in
    // listMine().
    ordered_json params = {{"dealerId", query.dealerId.toStdString()}};
    putText(params, "status", query.status);
    putText(params, "assignedTo", query.assignedTo);
    putText(params, "handledBy", query.handledBy);
    params["page"] = query.page;
    params["limit"] = query.limit;
    return getOrderPage(api(), std::move(params));
}

QCoro::Task<OrderV2Model> OrderV2Repository::getById(QString id) const
{
    // The client is fetched before the first co_await, so nothing after the wait reads this
    // repository. Client and path are locals of the coroutine and last until the answer is parsed.
    const ApiServiceV2 client = api();
    const QString path = orderPath(id);
    const ordered_json answer = co_await client.get(path);
    co_return OrderV2Model::fromMap(orderAnswerObject(answer));
}

QCoro::Task<OrderV2Model> OrderV2Repository::transition(QString id, Transition transition) const
{
    // The target status is the one required key; with no optional value set the body is just
    // {"to": "accepted"}, for example.
    ordered_json body = {{"to", transition.to.toStdString()}};
    putText(body, "reasonCode", transition.reasonCode);
    putText(body, "note", transition.note);
    if (transition.etaAt)
        body["etaAt"] = isoText(*transition.etaAt).toStdString();
    putText(body, "assignedToUserId", transition.assignedToUserId);
    putText(body, "vehicle", transition.vehicle);
    const ApiServiceV2 client = api();
    const QString path = orderPath(id, QStringLiteral("transition"));
    co_return co_await postForOrder(client, path, std::move(body));
}

QCoro::Task<OrderV2Model> OrderV2Repository::markPaid(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = orderPath(id, QStringLiteral("mark-paid"));
    // There is nothing to tell beyond the path, so the body is an empty object and not null.
    co_return co_await postForOrder(client, path, ordered_json::object());
}

QCoro::Task<OrderV2Model> OrderV2Repository::correctOrder(QString id,
                                                          std::vector<OrderLineModel> lines) const
{
    // Carries the lines exactly as given, in the same form as a quote or a new order; the answer
    // is read as the order document.
    ordered_json body = {{"lines", intentLines(lines)}};
    const ApiServiceV2 client = api();
    const QString path = orderPath(id, QStringLiteral("correct"));
    co_return co_await postForOrder(client, path, std::move(body));
}

QCoro::Task<OrderV2Model> OrderV2Repository::reportIssue(QString id, std::optional<qint64> amount,
                                                         std::optional<QString> note,
                                                         QString type) const
{
    ordered_json body = {{"type", type.toStdString()}};
    // Tests whether an amount was given, so an amount of 0 is sent.
    if (amount)
        body["amount"] = *amount;
    putText(body, "note", note);
    const ApiServiceV2 client = api();
    const QString path = orderPath(id, QStringLiteral("issue"));
    co_return co_await postForOrder(client, path, std::move(body));
}

QCoro::Task<OrderV2Model> OrderV2Repository::rate(QString id, QString comment, int stars) const
{
    // Both keys are always present; an empty comment is sent as "".
    ordered_json body = {{"stars", stars}, {"comment", comment.toStdString()}};
    const ApiServiceV2 client = api();
    const QString path = orderPath(id, QStringLiteral("rate"));
    co_return co_await postForOrder(client, path, std::move(body));
}

QCoro::Task<OrderQuoteModel> OrderV2Repository::quoteWalkIn(QString dealerId,
                                                            std::vector<OrderLineModel> lines) const
{
    // Posts to the same path as createWalkIn(); quoteOnly marks the request as a price question,
    // and the answer is accordingly read as a quote and not as an order.
    ordered_json body = {{"dealerId", dealerId.toStdString()},
                         {"lines", intentLines(lines)},
                         {"pickupInStore", true},
                         {"quoteOnly", true}};
    return postForQuote(api(), QStringLiteral("/orders/walk-in"), std::move(body));
}

QCoro::Task<OrderV2Model> OrderV2Repository::createWalkIn(WalkInCreateRequest request) const
{
    // No quoteOnly here, so this request places the order. Code, contact, delivery and insurance
    // document are added only when set, and completeNow only when true, while the payment method
    // always goes along.
    ordered_json body = {{"dealerId", request.dealerId.toStdString()},
                         {"lines", intentLines(request.lines)},
                         {"pickupInStore", true}};
    putText(body, "walkInCode", request.walkInCode);
    if (request.contact)
        body["contact"] = *request.contact;
    if (request.delivery)
        body["delivery"] = *request.delivery;
    if (request.completeNow)
        body["completeNow"] = true;
    body["paymentMethod"] = request.paymentMethod.toStdString();
    putText(body, "insuranceDocumentId", request.insuranceDocumentId);
    return postForOrder(api(), QStringLiteral("/orders/walk-in"), std::move(body));
}

}  // namespace vorna
