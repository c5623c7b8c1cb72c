// The platform's dealers, coverage, brands and orders.
#include "stateful_platform.h"

#include "test_jwt.h"

#include <algorithm>

namespace vorna::test {

using nlohmann::ordered_json;

namespace {

// These are the kinds a caller may put on a line. priceLines refuses others and later appends its
// own "exchange_fee" and "delivery_fee" lines, which are deliberately absent here: that absence is
// how counterCustomer tells goods from fees when it reads a stored order. A new sort of goods
// needs an entry here and a price in priceLines.
const QStringList kGoodsKinds = {QStringLiteral("refill_exchange"), QStringLiteral("half_refill"),
                                 QStringLiteral("new_cylinder")};
// These are the vehicles accepted when an order is sent out. An omitted vehicle is not checked
// against this list; transition then falls back to the one stored on the member.
const QStringList kVehicles = {QStringLiteral("bicycle"), QStringLiteral("motorcycle"),
                               QStringLiteral("truck")};

// Which status may follow which.
const std::map<QString, QStringList> &nextStatuses()
{
    // "delivered" and "cancelled" have no row, so transition finds nothing for them and answers
    // 409: they are final. "failed_delivery" may go back to "out_for_delivery", which takes
    // transition through the assignment branch again. walkIn does not consult this table when it
    // completes a sale at once.
    static const std::map<QString, QStringList> table = {
        {QStringLiteral("placed"),
         {QStringLiteral("accepted"), QStringLiteral("pending_docs"), QStringLiteral("cancelled")}},
        {QStringLiteral("pending_docs"), {QStringLiteral("accepted"), QStringLiteral("cancelled")}},
        {QStringLiteral("accepted"),
         {QStringLiteral("preparing"), QStringLiteral("out_for_delivery"),
          QStringLiteral("cancelled")}},
        {QStringLiteral("preparing"),
         {QStringLiteral("out_for_delivery"), QStringLiteral("cancelled")}},
        {QStringLiteral("out_for_delivery"),
         {QStringLiteral("arrived"), QStringLiteral("delivered"),
          QStringLiteral("failed_delivery")}},
        {QStringLiteral("arrived"),
         {QStringLiteral("delivered"), QStringLiteral("failed_delivery")}},
        {QStringLiteral("failed_delivery"),
         {QStringLiteral("out_for_delivery"), QStringLiteral("cancelled")}},
    };
    return table;
}

// Maps a new status to the notice type that transition sends to the customer. Each status that
// nextStatuses can lead to has an entry, and "placed" has none because no transition leads to it.
// A status added to that table needs one here too, since value() gives an empty string for a
// missing key.
const QHash<QString, QString> &statusNotices()
{
    static const QHash<QString, QString> notices = {
        {QStringLiteral("accepted"), QStringLiteral("OrderAccepted")},
        {QStringLiteral("pending_docs"), QStringLiteral("OrderPendingDocs")},
        {QStringLiteral("preparing"), QStringLiteral("OrderPreparing")},
        {QStringLiteral("out_for_delivery"), QStringLiteral("OrderOutForDelivery")},
        {QStringLiteral("arrived"), QStringLiteral("OrderArrived")},
        {QStringLiteral("delivered"), QStringLiteral("OrderDelivered")},
        {QStringLiteral("failed_delivery"), QStringLiteral("OrderFailedDelivery")},
        {QStringLiteral("cancelled"), QStringLiteral("OrderCancelled")},
    };
    return notices;
}

// Counts how many edges a ray of constant lat crosses on its way towards larger lng; an odd count
// means inside. Points are (lat, lng) pairs. For the square (0,0), (0,10), (10,10), (10,0) and the
// point 5,5, the edge at lng 0 is behind the point and the edge at lng 10 is ahead, so there is
// one flip and the result is true.
bool insideArea(double lat, double lng, const std::vector<std::pair<double, double>> &ring)
{
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested without the
    // first point being repeated. For an empty ring size() - 1 wraps around, but the loop body
    // does not run and the answer is false.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto [yi, xi] = ring[i];
        const auto [yj, xj] = ring[j];
        // The first comparison must stay in front: it holds only when the edge's ends lie on
        // different sides of lat, so yj - yi cannot be zero in the division. Using the strict >
        // for both ends also makes a corner exactly at lat count for one side alone, not twice.
        if ((yi > lat) != (yj > lat) && lng < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// JSON senders may write 3 as 3.0, so both pass. 2.5 is cut to 2 by the cast, no longer equals
// itself and fails, as does a string or null.
bool isWholeNumber(const ordered_json &value)
{
    return value.is_number_integer() ||
           (value.is_number_float() && value.get<double>() == double(qint64(value.get<double>())));
}

}  // namespace

// ---- Dealers, coverage and brands

StatefulPlatform::Dealer *StatefulPlatform::findDealer(const QString &id)
{
    // The pointer addresses the stored dealer, not a copy, so invite and revoke change the
    // platform's state through it. It is null for an unknown id.
    const auto it = std::ranges::find(m_dealers, id, &Dealer::id);
    return it == m_dealers.end() ? nullptr : &*it;
}

// Looks at the user id alone, so a member who is merely invited counts as well, whatever the role.
// Callers that need an active or managing member must test state and role themselves, as
// managedDealer does.
const StatefulPlatform::Member *StatefulPlatform::membership(const Dealer &dealer,
                                                             const QString &userId) const
{
    const auto it = std::ranges::find(dealer.members, userId, &Member::userId);
    return it == dealer.members.end() ? nullptr : &*it;
}

// Where areas overlap, the dealer that comes first in m_dealers wins. coverage, quote and
// createOrder share this lookup, so they agree on who serves a point.
StatefulPlatform::Dealer *StatefulPlatform::dealerAt(double lat, double lng)
{
    const auto it = std::ranges::find_if(
        m_dealers, [&](const Dealer &dealer) { return insideArea(lat, lng, dealer.area); });
    return it == m_dealers.end() ? nullptr : &*it;
}

// offering and brandPolicies go out as stored, which are the same values priceLines charges by, so
// a client can show prices that match a later quote.
ordered_json StatefulPlatform::dealerSummary(const Dealer &dealer) const
{
    return {{"id", text(dealer.id)},
            {"code", text(dealer.code)},
            {"displayName", text(dealer.displayName)},
            {"contactPhone", text(dealer.contactPhone)},
            {"description", ""},
            {"email", ""},
            {"website", ""},
            {"address", text(dealer.address)},
            {"offering", dealer.offering},
            {"brandPolicies", dealer.brandPolicies},
            {"lowStock", false}};
}

StatefulPlatform::Answer StatefulPlatform::coverage(Call &call)
{
    bool latRead = false;
    bool lngRead = false;
    const double lat = call.query("lat").toDouble(&latRead);
    const double lng = call.query("lng").toDouble(&lngRead);
    if (!latRead || !lngRead)
        return error(400, "invalidPosition");
    const Dealer *dealer = dealerAt(lat, lng);
    if (!dealer)
        return ok({{"available", false}});
    return ok({{"available", true}, {"dealer", dealerSummary(*dealer)}});
}

StatefulPlatform::Answer StatefulPlatform::coverageAreas(Call &)
{
    ordered_json items = ordered_json::array();
    for (const Dealer &dealer : m_dealers) {
        ordered_json ring = ordered_json::array();
        // Areas are stored as (lat, lng), but GeoJSON positions put longitude first, so the pair
        // is swapped on the way out. insideArea keeps reading the stored order.
        for (const auto &[lat, lng] : dealer.area)
            ring.push_back({lng, lat});
        items.push_back({{"businessName", text(dealer.displayName)},
                         {"businessPhone", text(dealer.contactPhone)},
                         {"polygon", {{"type", "Polygon"}, {"coordinates", {ring}}}}});
    }
    return ok({{"items", items}});
}

StatefulPlatform::Answer StatefulPlatform::brands(Call &)
{
    return ok(m_brands);
}

StatefulPlatform::Answer StatefulPlatform::members(Call &call)
{
    const Dealer *dealer = findDealer(call.params.value(0));
    if (!dealer)
        return error(404, "businessNotFound");
    if (!membership(*dealer, call.userId))
        return error(403, "forbidden");
    ordered_json items = ordered_json::array();
    for (const Member &member : dealer->members) {
        // A member whose user record is not found is still listed, with an empty name and phone,
        // so the list has one item for each membership.
        const User *person = findUser(member.userId);
        items.push_back({{"userId", text(member.userId)},
                         {"role", text(member.role)},
                         {"name", text(person ? person->name : QString())},
                         {"phone", text(person ? person->phone : QString())},
                         {"state", text(member.state)},
                         {"vehicle", member.vehicle.isEmpty() ? ordered_json()
                                                              : ordered_json(text(member.vehicle))},
                         {"onDuty", nullptr}});
    }
    return ok({{"items", items}});
}

StatefulPlatform::Answer StatefulPlatform::walkInCode(Call &call)
{
    // Nothing is stored for this code. walkIn recognises it by building the same token for the
    // known users and comparing the strings, so the claims here and there must stay identical.
    return ok({{"token", text(jwt({{"purpose", "walk_in"}, {"sub", text(call.userId)}}))}});
}

// ---- Pricing

std::optional<StatefulPlatform::Answer> StatefulPlatform::priceLines(const Dealer &dealer,
                                                                     const ordered_json &lines,
                                                                     ordered_json &quote) const
{
    // Returns no value on success, with the result in quote; a returned Answer is the refusal to
    // pass on, and quote is then left as it was. The dealer is const, and operator[] on a const
    // json needs the key to exist, so offering must hold refillPrice and deliveryCharge for any
    // priced request, and the half, new and exchange fields when a line calls for them.
    if (!lines.is_array() || lines.empty())
        return error(400, "invalidParameter");
    const ordered_json &offering = dealer.offering;
    ordered_json priced = ordered_json::array();
    int subtotal = 0;
    int exchange = 0;
    for (const ordered_json &line : lines) {
        const QString kind = textOf(line, "kind");
        if (!line.is_object() || !kGoodsKinds.contains(kind))
            return error(400, "invalidParameter");
        // A line without qty counts as one cylinder. 2 and 2.0 are both taken as 2, while 0, -1
        // and 1.5 are refused.
        const ordered_json qtyValue = line.value("qty", ordered_json(1));
        if (!isWholeNumber(qtyValue) || qtyValue.get<double>() < 1)
            return error(400, "cylinderQtyEmpty");
        const int qty = int(qtyValue.get<double>());
        const QString brandId = textOf(line, "brandId");
        const auto policy = std::ranges::find_if(dealer.brandPolicies, [&](const ordered_json &p) {
            return textOf(p, "brandId") == brandId;
        });
        // A line may leave the brand out, and then neither brand check applies. When a brand is
        // named, this check has to come before the next one: it proves that policy points at a
        // real entry, which the sellsNew test then dereferences.
        if (!brandId.isEmpty() &&
            (policy == dealer.brandPolicies.end() || (*policy)["accepted"] != true))
            return error(422, "brandNotAvailable");
        if (kind == QLatin1String("new_cylinder") && !brandId.isEmpty() &&
            (*policy)["sellsNew"] != true)
            return error(422, "brandNotAvailable");
        if (kind == QLatin1String("half_refill") && offering["sellsHalfCylinder"] != true)
            return error(422, "outOfStock");
        // A half refill replaces the refill price, while a new cylinder is charged on top of it
        // because it is sold full. With refillPrice 100, halfCylinderPrice 60 and newCylinderPrice
        // 300, the units are 100 for an exchange, 60 for a half and 400 for a new one; two new
        // ones give a lineTotal of 800.
        int unit = offering["refillPrice"].get<int>();
        if (kind == QLatin1String("half_refill"))
            unit = offering["halfCylinderPrice"].get<int>();
        else if (kind == QLatin1String("new_cylinder"))
            unit += offering["newCylinderPrice"].get<int>();
        ordered_json out = {
            {"kind", text(kind)}, {"qty", qty}, {"unitPrice", unit}, {"lineTotal", unit * qty}};
        if (!brandId.isEmpty()) {
            out["brandId"] = text(brandId);
            // The brand's name is copied into the line, so an order keeps the name it was placed
            // under even if m_brands changes. A brand that has a policy but no entry in m_brands
            // gets an empty name.
            const auto brand = std::ranges::find_if(
                m_brands, [&](const ordered_json &b) { return textOf(b, "_id") == brandId; });
            out["brandNameSnapshot"] = brand == m_brands.end() ? "" : (*brand)["name"];
        }
        const QString returned = textOf(line, "returnedBrandId");
        if (!returned.isEmpty()) {
            out["returnedBrandId"] = text(returned);
            // Handing back another brand than the one bought costs extra per cylinder. The charge
            // comes from the policy of the brand being bought, with the dealer's default when that
            // policy has no numeric override: for qty 2, an override of 50 adds 100, and without
            // it a default of 30 adds 60. A line without a matching policy adds nothing.
            if (returned != brandId && policy != dealer.brandPolicies.end()) {
                const ordered_json &override = (*policy)["exchangeChargeOverride"];
                exchange +=
                    qty * (override.is_number() ? override.get<int>()
                                                : offering["defaultExchangeCharge"].get<int>());
            }
        }
        subtotal += unit * qty;
        priced.push_back(std::move(out));
    }
    // Exchange charges of all lines are gathered into a single fee line of quantity 1. Fees of
    // zero get no line, yet the totals below still report them as 0.
    if (exchange > 0)
        priced.push_back({{"kind", "exchange_fee"},
                          {"qty", 1},
                          {"unitPrice", exchange},
                          {"lineTotal", exchange}});
    const int delivery = offering["deliveryCharge"].get<int>();
    if (delivery > 0)
        priced.push_back({{"kind", "delivery_fee"},
                          {"qty", 1},
                          {"unitPrice", delivery},
                          {"lineTotal", delivery}});
    // subtotal covers goods alone, so the fees are added once, in grandTotal. Goods of 800 with
    // delivery 40 and exchange 100 give 940, which is also the sum of the lineTotal values.
    quote = {{"dealer", {{"id", text(dealer.id)}, {"displayName", text(dealer.displayName)}}},
             {"lines", priced},
             {"totals",
              {{"subtotal", subtotal},
               {"deliveryCharge", delivery},
               {"exchangeCharge", exchange},
               {"discount", 0},
               {"grandTotal", subtotal + delivery + exchange}}}};
    return std::nullopt;
}

// Prices a basket without storing anything. It uses the same dealerAt and priceLines as
// createOrder, so the grandTotal it returns is what createOrder expects back as expectedTotal
// while prices stand still.
StatefulPlatform::Answer StatefulPlatform::quote(Call &call)
{
    // is_object must be tested first, because value() throws on json that is not an object. A
    // missing lat or lng becomes null through the default and fails is_number.
    if (!call.body.is_object() || !call.body.value("lat", ordered_json()).is_number() ||
        !call.body.value("lng", ordered_json()).is_number())
        return error(400, "invalidPosition");
    const Dealer *dealer = dealerAt(call.body["lat"].get<double>(), call.body["lng"].get<double>());
    if (!dealer)
        return error(422, "noCoverageAtLocation");
    ordered_json priced;
    if (std::optional<Answer> refused =
            priceLines(*dealer, call.body.value("lines", ordered_json()), priced))
        return *refused;
    return ok(priced);
}

// ---- Orders

StatefulPlatform::Order *StatefulPlatform::findOrder(const QString &id)
{
    // The id lives inside the JSON document, not in a field of Order. The result points at the
    // stored order, so changes made through it persist.
    const auto it = std::ranges::find_if(
        m_orders, [&](const Order &order) { return textOf(order.document, "_id") == id; });
    return it == m_orders.end() ? nullptr : &*it;
}

// An order is visible to its customer and to anyone with a membership at its dealer, whatever the
// role or state. Others get null, which callers answer with 404, the same as for an id that does
// not exist. Seeing an order gives no right to change it, so the changing calls test the role
// again.
StatefulPlatform::Order *StatefulPlatform::visibleOrder(Call &call)
{
    Order *order = findOrder(call.params.value(0));
    if (!order)
        return nullptr;
    if (order->customerId == call.userId)
        return order;
    const Dealer *dealer = findDealer(textOf(order->document, "dealerId"));
    return dealer && membership(*dealer, call.userId) ? order : nullptr;
}

// Sets the status and appends to the history in one step, which keeps the last history entry equal
// to the current status. Change a status through here, not by writing the document directly.
void StatefulPlatform::addHistory(Order &order, const QString &status)
{
    order.document["status"] = text(status);
    order.document["statusHistory"].push_back({{"status", text(status)}, {"at", text(nowText())}});
}

// Checks run from position through price, delivery and contact to the expected total, and the
// first failure decides the error code. The order counter is raised after all of them, so a
// refused request uses up no order number and leaves no trace.
StatefulPlatform::Answer StatefulPlatform::createOrder(Call &call)
{
    const ordered_json &body = call.body;
    if (!body.is_object() || !body.value("lat", ordered_json()).is_number() ||
        !body.value("lng", ordered_json()).is_number())
        return error(400, "invalidPosition");
    Dealer *dealer = dealerAt(body["lat"].get<double>(), body["lng"].get<double>());
    if (!dealer)
        return error(422, "noCoverageAtLocation");
    ordered_json priced;
    if (std::optional<Answer> refused =
            priceLines(*dealer, body.value("lines", ordered_json()), priced))
        return *refused;
    const ordered_json delivery = body.value("delivery", ordered_json());
    if (!delivery.is_object() ||
        (textOf(delivery, "text").isEmpty() && textOf(delivery, "street").isEmpty()))
        return error(400, "deliveryLocationEmpty");
    const ordered_json contact = body.value("contact", ordered_json());
    if (!contact.is_object() || textOf(contact, "phone").isEmpty())
        return error(400, "phoneNumberEmpty");
    const ordered_json expected = body.value("expectedTotal", ordered_json());
    if (!isWholeNumber(expected))
        return error(400, "totalAmountEmpty");
    // The client states the total it showed the customer. If the price worked out now differs, say
    // 940 against an expected 900, nothing is stored and the 409 carries the fresh lines and
    // totals, so the client can ask again with the right sum.
    if (qint64(expected.get<double>()) != priced["totals"]["grandTotal"].get<qint64>())
        return error(409, "priceChanged",
                     {{"lines", priced["lines"]}, {"totals", priced["totals"]}});
    const QString method = textOf(body, "paymentMethod").isEmpty() ? QStringLiteral("cash")
                                                                   : textOf(body, "paymentMethod");
    if (method == QLatin1String("credit"))
        return error(422, "payLaterNotAvailable");

    // walkIn draws from the same counter, so ids and order numbers do not clash between the two
    // ways of ordering. Serial 7 becomes o-7 and VRN-0007; numbers above 9999 simply grow longer.
    const int serial = ++m_counters[QStringLiteral("order")];
    const QString id = QStringLiteral("o-%1").arg(serial);
    ordered_json orderDelivery = {
        {"text", delivery.value("text", "")},         {"street", delivery.value("street", "")},
        {"building", delivery.value("building", "")}, {"floor", delivery.value("floor", "")},
        {"details", delivery.value("details", "")},   {"etaAt", nullptr}};
    const User *customer = findUser(call.userId);
    Order order;
    order.customerId = call.userId;
    // The remainder lies between 0 and 899999, so the code has six digits and no leading zero. It
    // follows from the serial, which makes it repeatable: serial 1 gives 107919, and serial 114
    // gives 902766, reduced to 2766, hence 102766. The code is kept beside the document rather
    // than in it, so answers that return the order do not reveal it.
    order.deliveryCode = QString::number(100000 + (serial * 7919) % 900000);
    order.document = {
        {"_id", text(id)},
        {"orderNumber", text(QStringLiteral("VRN-%1").arg(serial, 4, 10, QChar(u'0')))},
        {"dealerId", text(dealer->id)},
        {"status", "placed"},
        {"dealerNameSnapshot", text(dealer->displayName)},
        {"lines", priced["lines"]},
        {"totals", priced["totals"]},
        {"delivery", orderDelivery},
        {"contact",
         {{"name", contact.value("name", text(customer ? customer->name : QString()))},
          {"phone", contact["phone"]}}},
        {"statusHistory", ordered_json::array()},
        {"placedAt", text(nowText())},
        {"payment", {{"method", text(method)}, {"state", "unpaid"}}},
        {"dealerContact",
         {{"name", text(dealer->displayName)},
          {"phone", text(dealer->contactPhone)},
          {"email", ""},
          {"address", text(dealer->address)}}},
        {"position", {{"lat", body["lat"]}, {"lng", body["lng"]}}}};
    // The first history entry has to be added before push_back, which stores a copy: later changes
    // to the local order would not reach m_orders.
    addHistory(order, QStringLiteral("placed"));
    m_orders.push_back(order);
    // Delivery members are left out because the order has no agent yet; they hear of it through
    // OrderAssigned when transition sends it out.
    for (const Member &member : dealer->members) {
        if (member.role != QLatin1String("delivery"))
            notify(member.userId, QStringLiteral("OrderPlaced"),
                   QStringLiteral("New order %1").arg(textOf(order.document, "orderNumber")), id);
    }
    return {.status = 201, .body = order.document};
}

// Serves two views. Without dealerId the caller sees the orders they placed as a customer; with it
// they see that dealer's orders and must be a member there. The remaining filters narrow either
// view, and an empty one is ignored.
StatefulPlatform::Answer StatefulPlatform::listOrders(Call &call)
{
    // toInt gives 0 for text that is not a number, so max lifts such a value, and a zero or
    // negative one, to 1. Without this the page offset below could turn into a huge unsigned
    // number.
    const int page = std::max(1, call.hasQuery("page") ? call.query("page").toInt() : 1);
    const int limit = std::max(1, call.hasQuery("limit") ? call.query("limit").toInt() : 20);
    const QString dealerId = call.query("dealerId");
    const QStringList statuses = call.query("status").split(u',', Qt::SkipEmptyParts);
    // Not const, because for a delivery member the caller's own id replaces whatever the query
    // asked for; such a member cannot list a colleague's orders by naming them.
    QString assignedTo = call.query("assignedTo");
    const QString handledBy = call.query("handledBy");
    const QString paymentState = call.query("paymentState");
    const QString search = call.query("q").trimmed();
    if (!dealerId.isEmpty()) {
        const Dealer *dealer = findDealer(dealerId);
        const Member *member = dealer ? membership(*dealer, call.userId) : nullptr;
        if (!member)
            return error(403, "forbidden");
        // Delivery staff see only what is theirs.
        if (member->role == QLatin1String("delivery"))
            assignedTo = call.userId;
    }
    std::vector<const Order *> matches;
    for (const Order &order : m_orders) {
        const ordered_json &doc = order.document;
        if (dealerId.isEmpty() ? order.customerId != call.userId
                               : textOf(doc, "dealerId") != dealerId)
            continue;
        if (!statuses.isEmpty() && !statuses.contains(textOf(doc, "status")))
            continue;
        if (!assignedTo.isEmpty() && textOf(doc, "assignedToUserId") != assignedTo)
            continue;
        if (!handledBy.isEmpty() && textOf(doc, "handledBy") != handledBy)
            continue;
        if (!paymentState.isEmpty() && textOf(doc["payment"], "state") != paymentState)
            continue;
        if (!search.isEmpty() &&
            !textOf(doc, "orderNumber").contains(search, Qt::CaseInsensitive) &&
            !textOf(doc["delivery"], "text").contains(search, Qt::CaseInsensitive))
            continue;
        matches.push_back(&order);
    }
    std::ranges::reverse(matches);  // newest first
    ordered_json items = ordered_json::array();
    // With limit 20, page 2 starts at index 20. For 45 matches hasMore is then true, as 40 < 45,
    // and on page 3 it is false, as 60 is not. A page past the end gives an empty list, not an
    // error.
    const size_t first = size_t(page - 1) * size_t(limit);
    for (size_t i = first; i < first + size_t(limit) && i < matches.size(); ++i)
        items.push_back(matches[i]->document);
    return ok({{"items", items},
               {"page", page},
               {"total", matches.size()},
               {"hasMore", first + size_t(limit) < matches.size()}});
}

StatefulPlatform::Answer StatefulPlatform::getOrder(Call &call)
{
    const Order *order = visibleOrder(call);
    return order ? ok(order->document) : error(404, "notFound");
}

// Moves an order one step: check that the step exists, check that the caller may take it, check
// and record what the target status needs, then write history and notify the customer. Each branch
// makes its checks before its first write, so a refused request leaves the order as it was. Keep
// that order when adding a branch.
StatefulPlatform::Answer StatefulPlatform::transition(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    ordered_json &doc = order->document;
    const QString to = textOf(call.body, "to");
    const QString from = textOf(doc, "status");
    const auto next = nextStatuses().find(from);
    if (to.isEmpty())
        return error(400, "statusEmpty");
    // Tested before the caller's role, so an impossible step is answered with 409 even for someone
    // who would not be allowed to take it.
    if (next == nextStatuses().end() || !next->second.contains(to))
        return error(409, "orderInvalidTransition");

    Dealer *dealer = findDealer(textOf(doc, "dealerId"));
    const Member *member = dealer ? membership(*dealer, call.userId) : nullptr;
    // A customer who also belongs to the dealer is treated as a member, which affects both the
    // allowed steps and the byRole recorded on a cancellation.
    const bool isCustomer = order->customerId == call.userId && !member;
    const bool manages = member && member->role != QLatin1String("delivery");
    // A delivery member acts only on orders assigned to them, and then only for the doorstep
    // outcomes in staffStep. Accepting, preparing, sending out and cancelling are left to other
    // members.
    const bool delivers = member && member->role == QLatin1String("delivery") &&
                          textOf(doc, "assignedToUserId") == call.userId;
    const bool staffStep = to == QLatin1String("arrived") || to == QLatin1String("delivered") ||
                           to == QLatin1String("failed_delivery");
    // Customers can withdraw until the dealer accepts. From "accepted" on, a cancellation has to
    // come from a managing member.
    const bool customerStep =
        to == QLatin1String("cancelled") &&
        (from == QLatin1String("placed") || from == QLatin1String("pending_docs"));
    if (!(manages || (delivers && staffStep) || (isCustomer && customerStep)))
        return error(403, "forbidden");

    if (to == QLatin1String("accepted")) {
        if (textOf(call.body, "etaAt").isEmpty())
            return error(400, "etaRequired");
        doc["delivery"]["etaAt"] = call.body["etaAt"];
    } else if (to == QLatin1String("out_for_delivery")) {
        const QString assignee = textOf(call.body, "assignedToUserId");
        if (assignee.isEmpty())
            return error(400, "assignedStaffRequired");
        // This step is neither a staffStep nor a customerStep, so the caller is known to manage
        // the dealer here and dealer cannot be null. The assignee may have any role but must be
        // active, so someone still invited is refused.
        const Member *agent = membership(*dealer, assignee);
        if (!agent || agent->state != QLatin1String("active"))
            return error(422, "assigneeNotAMember");
        const QString vehicle = textOf(call.body, "vehicle");
        if (!vehicle.isEmpty() && !kVehicles.contains(vehicle))
            return error(400, "invalidVehicle");
        const User *person = findUser(assignee);
        doc["assignedToUserId"] = text(assignee);
        doc["vehicle"] = text(vehicle.isEmpty() ? agent->vehicle : vehicle);
        doc["assignedAgent"] = {{"name", text(person->name)},
                                {"phone", text(person->phone)},
                                {"email", ""},
                                {"address", ""}};
        // Each trip needs its own proof of delivery. After a failed delivery the order may go out
        // again, and without this reset an earlier verification would let it be marked delivered
        // with no new check. The code itself stays the same.
        order->codeVerified = false;
        notify(assignee, QStringLiteral("OrderAssigned"),
               QStringLiteral("Deliver %1").arg(textOf(doc, "orderNumber")), textOf(doc, "_id"));
    } else if (to == QLatin1String("delivered")) {
        // verifyCode must have succeeded since the order last went out. This holds for managers as
        // well as agents.
        if (!order->codeVerified)
            return error(409, "orderNotDeliverable");
        doc["completedAt"] = text(nowText());
        // The assigned agent is credited even when a manager records the delivery; the caller is
        // used only if nobody is assigned. listOrders filters on this field.
        doc["handledBy"] =
            text(textOf(doc, "assignedToUserId").isEmpty() ? call.userId
                                                           : textOf(doc, "assignedToUserId"));
    } else if (to == QLatin1String("cancelled")) {
        if (textOf(call.body, "reasonCode").isEmpty())
            return error(400, "reasonCodeRequired");
        doc["cancellation"] = {{"reasonCode", call.body["reasonCode"]},
                               {"note", call.body.value("note", "")},
                               {"byRole", isCustomer ? "customer" : "dealer"}};
    }
    addHistory(*order, to);
    notify(order->customerId, statusNotices().value(to),
           QStringLiteral("Order %1: %2").arg(textOf(doc, "orderNumber"), to), textOf(doc, "_id"));
    return ok(doc);
}

// The dealer's side of the handover: the customer gets a token or code from deliveryCredential,
// and a member submits it here. Success sets codeVerified, which transition demands before
// "delivered"; the status itself does not change.
StatefulPlatform::Answer StatefulPlatform::verifyCode(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    const Dealer *dealer = findDealer(textOf(order->document, "dealerId"));
    if (!dealer || !membership(*dealer, call.userId))
        return error(403, "forbidden");
    const QString status = textOf(order->document, "status");
    if (status != QLatin1String("out_for_delivery") && status != QLatin1String("arrived"))
        return error(409, "qrNotEligible");
    // One success per trip. The flag stays set until transition sends the order out again.
    if (order->codeVerified)
        return error(409, "deliveryTokenAlreadyUsed");
    const QString token = textOf(call.body, "token");
    // Tokens are not stored, so the expected one is rebuilt and compared as text. The claims must
    // match those in deliveryCredential exactly, or no token would pass.
    const QString expectedToken = jwt({{"purpose", "delivery"},
                                       {"orderId", order->document["_id"]},
                                       {"code", text(order->deliveryCode)}});
    // A token, when given, is decisive: a wrong token is not rescued by a correct code in the same
    // request. The typed code is read only when the token is empty.
    const bool matches =
        token.isEmpty() ? textOf(call.body, "code") == order->deliveryCode : token == expectedToken;
    if (!matches)
        return error(400, "qrTokenInvalid");
    order->codeVerified = true;
    return ok({{"verified", true}});
}

StatefulPlatform::Answer StatefulPlatform::deliveryCredential(Call &call)
{
    Order *order = visibleOrder(call);
    // Members can see the order but must not fetch the proof they are meant to collect from the
    // customer, so they get the same 404 as a stranger.
    if (!order || order->customerId != call.userId)
        return error(404, "notFound");
    const QString status = textOf(order->document, "status");
    if (status != QLatin1String("out_for_delivery") && status != QLatin1String("arrived"))
        return error(409, "qrNotEligible");
    return ok({{"token", text(jwt({{"purpose", "delivery"},
                                   {"orderId", order->document["_id"]},
                                   {"code", text(order->deliveryCode)}}))},
               {"code", text(order->deliveryCode)}});
}

// Payment is separate from the order's status: any member may record it at any stage, and a second
// attempt gets 409. The history is not touched.
StatefulPlatform::Answer StatefulPlatform::markPaid(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    const Dealer *dealer = findDealer(textOf(order->document, "dealerId"));
    const Member *member = dealer ? membership(*dealer, call.userId) : nullptr;
    if (!member)
        return error(403, "forbidden");
    if (textOf(order->document["payment"], "state") == QLatin1String("paid"))
        return error(409, "noPendingPayment");
    order->document["payment"]["state"] = "paid";
    return ok(order->document);
}

StatefulPlatform::Answer StatefulPlatform::rate(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    if (order->customerId != call.userId)
        return error(403, "forbidden");
    if (textOf(order->document, "status") != QLatin1String("delivered"))
        return error(409, "orderInvalidTransition");
    // The presence of the key marks an order as rated, so a rating can be given once and not
    // changed.
    if (order->document.contains("rating"))
        return error(409, "alreadyRated");
    const ordered_json stars = call.body.value("stars", ordered_json());
    // Stars must be a JSON integer from 1 to 5; unlike a quantity, 5.0 is refused. The comment has
    // to be present as a string but may be empty.
    if (!stars.is_number_integer() || stars.get<int>() < 1 || stars.get<int>() > 5 ||
        !call.body.contains("comment") || !call.body["comment"].is_string())
        return error(400, "ratingsEmpty");
    order->document["rating"] = {{"stars", stars}, {"comment", call.body["comment"]}};
    return ok(order->document);
}

// Records a sale made by a member at the counter. Unlike createOrder it finds the dealer by id
// rather than by position, compares no expected total and sends no notices.
StatefulPlatform::Answer StatefulPlatform::walkIn(Call &call)
{
    const ordered_json &body = call.body;
    Dealer *dealer = findDealer(textOf(body, "dealerId"));
    if (!dealer)
        return error(404, "businessNotFound");
    const Member *member = membership(*dealer, call.userId);
    if (!member)
        return error(403, "forbidden");
    if (body.value("pickupInStore", false) != true)
        return error(400, "walkInCompleteNeedsPickup");
    // priceLines reads the delivery charge from the dealer's offering, so the charge is cleared on
    // a copy. Doing so on *dealer itself would make delivery free for later orders too.
    Dealer counter = *dealer;
    counter.offering["deliveryCharge"] = 0;  // picked up at the counter
    ordered_json priced;
    if (std::optional<Answer> refused =
            priceLines(counter, body.value("lines", ordered_json()), priced))
        return *refused;
    // A price request ends here, before the customer's code is looked at and before the counter is
    // raised, so asking for a price leaves nothing behind.
    if (body.value("quoteOnly", false) == true)
        return ok(priced);

    QString customerId;
    // Without a code the sale belongs to no account and customerId stays empty. With one, the
    // token from walkInCode is rebuilt for the users in turn until one equals it; a code that fits
    // nobody refuses the sale rather than recording it anonymously.
    if (const QString code = textOf(body, "walkInCode"); !code.isEmpty()) {
        const auto walkInOf = [&](const User &user) {
            return jwt({{"purpose", "walk_in"}, {"sub", text(user.id)}}) == code;
        };
        const auto user = std::ranges::find_if(m_users, walkInOf);
        if (user == m_users.end())
            return error(400, "walkInCodeInvalid");
        customerId = user->id;
    }
    const int serial = ++m_counters[QStringLiteral("order")];
    const QString id = QStringLiteral("o-%1").arg(serial);
    const User *seller = findUser(call.userId);
    const ordered_json delivery = body.value("delivery", ordered_json::object());
    const ordered_json contact = body.value("contact", ordered_json::object());
    Order order;
    order.customerId = customerId;
    order.document = {
        {"_id", text(id)},
        {"orderNumber", text(QStringLiteral("VRN-%1").arg(serial, 4, 10, QChar(u'0')))},
        {"dealerId", text(dealer->id)},
        {"status", "placed"},
        {"dealerNameSnapshot", text(dealer->displayName)},
        {"lines", priced["lines"]},
        {"totals", priced["totals"]},
        {"delivery",
         {{"text", delivery.value("text", "")},
          {"street", delivery.value("street", "")},
          {"building", delivery.value("building", "")},
          {"floor", delivery.value("floor", "")}}},
        {"contact", {{"name", contact.value("name", "")}, {"phone", contact.value("phone", "")}}},
        {"statusHistory", ordered_json::array()},
        {"placedAt", text(nowText())},
        {"payment", {{"method", body.value("paymentMethod", "cash")}, {"state", "unpaid"}}},
        {"placedBy",
         {{"name", text(seller ? seller->name : QString())},
          {"roleTag", member->role == QLatin1String("delivery") ? "agent" : "merchant"}}},
        {"pickupInStore", true}};
    addHistory(order, QStringLiteral("placed"));
    // An immediate sale goes from "placed" straight to "delivered", with both entries in the
    // history, and skips the code check that transition makes. It is marked paid and credited to
    // the seller. No assignedToUserId is set, so cashHeld does not count it as money carried by an
    // agent.
    if (body.value("completeNow", false) == true) {
        addHistory(order, QStringLiteral("delivered"));
        order.document["completedAt"] = text(nowText());
        order.document["handledBy"] = text(call.userId);
        order.document["payment"]["state"] = "paid";
    }
    m_orders.push_back(order);
    return {.status = 201, .body = order.document};
}

// Hands out copies of the documents, so a test can inspect or alter them without touching the
// platform's state.
std::vector<ordered_json> StatefulPlatform::orders() const
{
    std::vector<ordered_json> documents;
    for (const Order &order : m_orders)
        documents.push_back(order.document);
    return documents;
}

std::optional<ordered_json> StatefulPlatform::order(const QString &id) const
{
    for (const Order &order : m_orders) {
        if (textOf(order.document, "_id") == id)
            return order.document;
    }
    return std::nullopt;
}

// Lets a test learn the code without going through deliveryCredential, since the order document
// does not carry it. An unknown order gives an empty string.
QString StatefulPlatform::deliveryCode(const QString &orderId) const
{
    for (const Order &order : m_orders) {
        if (textOf(order.document, "_id") == orderId)
            return order.deliveryCode;
    }
    return {};
}

// ---- The desk's and the till's own calls

StatefulPlatform::Dealer *StatefulPlatform::managedDealer(Call &call,
                                                          std::optional<Answer> &refused)
{
    // The shared gate for calls reserved to those who run a dealer: the caller must be an active
    // member whose role is not delivery. It returns a dealer or sets refused, and callers
    // dereference refused without testing it, so each path that returns null has to fill it first.
    Dealer *dealer = findDealer(call.params.value(0));
    if (!dealer) {
        refused = error(404, "businessNotFound");
        return nullptr;
    }
    const Member *member = membership(*dealer, call.userId);
    if (!member || member->role == QLatin1String("delivery") ||
        member->state != QLatin1String("active")) {
        refused = error(403, "forbidden");
        return nullptr;
    }
    return dealer;
}

StatefulPlatform::Answer StatefulPlatform::invite(Call &call)
{
    std::optional<Answer> refused;
    Dealer *dealer = managedDealer(call, refused);
    if (!dealer)
        return *refused;
    const QString phone = textOf(call.body, "phoneNumber");
    const QString role = textOf(call.body, "role");
    if (phone.isEmpty())
        return error(400, "phoneNumberEmpty");
    // Ownership cannot be handed out by invitation; "owner" is refused like an unknown role.
    if (role != QLatin1String("manager") && role != QLatin1String("delivery"))
        return error(400, "invalidParameter");
    // Someone unknown to the platform gets a bare user with just an id and the phone, because a
    // membership refers to a user id.
    auto user = std::ranges::find(m_users, phone, &User::phone);
    if (user == m_users.end()) {
        m_users.push_back({.id = nextId("u"),
                           .phone = phone,
                           .name = {},
                           .platformRoles = {},
                           .acceptedRoles = {}});
        // push_back may move the users and invalidate the old iterator, so it is taken anew from
        // the end, where the added user is.
        user = m_users.end() - 1;
    }
    if (membership(*dealer, user->id))
        return error(409, "alreadyAMember");
    // The member starts as invited. membership already finds them, which is why a second
    // invitation is answered with 409, but managedDealer turns them away until the state is
    // active.
    dealer->members.push_back(
        {.userId = user->id, .role = role, .state = QStringLiteral("invited"), .vehicle = {}});
    return ok({{"invited", true}});
}

StatefulPlatform::Answer StatefulPlatform::revoke(Call &call)
{
    std::optional<Answer> refused;
    Dealer *dealer = managedDealer(call, refused);
    if (!dealer)
        return *refused;
    const QString userId = call.params.value(1);
    const Member *member = membership(*dealer, userId);
    if (!member)
        return error(404, "membershipNotFound");
    // With two owners either may be removed, leaving one; the last one is refused, so a dealer
    // that has an owner keeps at least one.
    const auto owners = std::ranges::count(dealer->members, QStringLiteral("owner"), &Member::role);
    if (member->role == QLatin1String("owner") && owners <= 1)
        return error(409, "cannotRevokeLastOwner");
    // member points into this vector and must not be used after the erase. userId is a separate
    // copy, so the comparison stays valid while elements shift.
    std::erase_if(dealer->members, [&](const Member &m) { return m.userId == userId; });
    return ok({{"revoked", true}});
}

// Builds a counter customer's profile from past orders with this dealer, whatever their status.
// The count covers all matches, while the details come from the last one in m_orders: after three
// orders the profile shows count 3 and the third order's name and address. No match gives no
// value.
std::optional<ordered_json> StatefulPlatform::counterCustomer(const Dealer &dealer,
                                                              const QString &phone) const
{
    ordered_json customer;
    int count = 0;
    for (const Order &order : m_orders) {
        const ordered_json &doc = order.document;
        if (textOf(doc, "dealerId") != dealer.id || textOf(doc["contact"], "phone") != phone)
            continue;
        ++count;
        // Assigning the whole object drops what an earlier order left, so an old brandId does not
        // linger when the newest order has none.
        customer = {{"phone", text(phone)},
                    {"name", doc["contact"].value("name", "")},
                    {"address", doc["delivery"].value("text", "")}};
        for (const ordered_json &line : doc["lines"]) {
            // Only the first goods line is remembered as the usual purchase; fee lines are passed
            // over because their kinds are not in kGoodsKinds.
            if (kGoodsKinds.contains(textOf(line, "kind"))) {
                customer["kind"] = line["kind"];
                if (line.contains("brandId"))
                    customer["brandId"] = line["brandId"];
                customer["qty"] = line["qty"];
                break;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    customer["count"] = count;
    return customer;
}

std::map<QString, std::pair<qint64, qint64>> StatefulPlatform::cashHeld(const Dealer &dealer) const
{
    // Every delivered cash order is still with its agent: this platform records no hand-over.
    std::map<QString, std::pair<qint64, qint64>> heldByAgent;
    for (const Order &order : m_orders) {
        const ordered_json &doc = order.document;
        const QString agent = textOf(doc, "assignedToUserId");
        if (textOf(doc, "dealerId") != dealer.id || textOf(doc, "status") != u"delivered" ||
            textOf(doc["payment"], "method") != u"cash" || agent.isEmpty())
            continue;
        // A new agent starts at zero for both numbers, and the entry is made only after the
        // filters, so agents without a matching order do not appear. Two orders of 500 and 700
        // give the pair 1200 and 2. Whether the payment is marked paid plays no part.
        auto &[amount, trips] = heldByAgent[agent];
        amount += doc["totals"].value("grandTotal", qint64(0));
        ++trips;
    }
    return heldByAgent;
}

// Adds up what the caller holds for all dealers they belong to. Nothing is ever settled here, so
// collected and unsettled are the same sum.
StatefulPlatform::Answer StatefulPlatform::myCashPosition(Call &call)
{
    qint64 held = 0;
    for (const Dealer &dealer : m_dealers) {
        if (!membership(dealer, call.userId))
            continue;
        const auto heldByAgent = cashHeld(dealer);
        if (const auto mine = heldByAgent.find(call.userId); mine != heldByAgent.end())
            held += mine->second.first;
    }
    return ok({{"collected", held}, {"settled", 0}, {"unsettled", held}});
}

StatefulPlatform::Answer StatefulPlatform::dealer(Call &call)
{
    const Dealer *dealer = findDealer(call.params.value(0));
    if (!dealer)
        return error(404, "notFound");
    if (!membership(*dealer, call.userId))
        return error(403, "forbidden");
    ordered_json document = dealerSummary(*dealer);
    document["inHouseRules"] = "";
    return ok(std::move(document));
}

StatefulPlatform::Answer StatefulPlatform::duty(Call &call)
{
    // A delivery member is on duty with their usual vehicle.
    for (const Dealer &dealer : m_dealers) {
        // The first dealer that lists the caller decides the vehicle shown; the role is not looked
        // at.
        if (const Member *member = membership(dealer, call.userId))
            return ok({{"onDuty", true}, {"vehicle", text(member->vehicle)}});
    }
    return error(403, "forbidden");
}

StatefulPlatform::Answer StatefulPlatform::cashUnsettled(Call &call)
{
    std::optional<Answer> refused;
    const Dealer *dealer = managedDealer(call, refused);
    if (!dealer)
        return *refused;
    const std::map<QString, std::pair<qint64, qint64>> heldByAgent = cashHeld(*dealer);
    ordered_json items = ordered_json::array();
    // The agents come from the orders and not from the member list, so one who has since been
    // revoked still shows up with the money they collected. The map sorts them by user id.
    for (const auto &[agent, held] : heldByAgent) {
        const User *user = findUser(agent);
        items.push_back({{"agentUserId", text(agent)},
                         {"name", user ? text(user->name) : std::string()},
                         {"phone", user ? text(user->phone) : std::string()},
                         {"collected", held.first},
                         {"settled", 0},
                         {"unsettled", held.first},
                         {"trips", held.second}});
    }
    return ok({{"items", items}});
}

StatefulPlatform::Answer StatefulPlatform::counterTill(Call &call)
{
    std::optional<Answer> refused;
    Dealer *dealer = managedDealer(call, refused);
    if (!dealer)
        return *refused;
    ordered_json brands = ordered_json::array();
    // Brands the dealer does not accept are left out, matching what priceLines would refuse.
    // "full" is a fixed figure, not a count of stock: orders do not lower it.
    for (const ordered_json &policy : dealer->brandPolicies) {
        if (policy["accepted"] != true)
            continue;
        const QString brandId = textOf(policy, "brandId");
        const auto brand = std::ranges::find_if(
            m_brands, [&](const ordered_json &b) { return textOf(b, "_id") == brandId; });
        brands.push_back({{"brandId", text(brandId)},
                          {"brandName", brand == m_brands.end() ? "" : (*brand)["name"]},
                          {"full", 40},
                          {"sellsRefill", true},
                          {"sellsHalf", dealer->offering["sellsHalfCylinder"]},
                          {"sellsNew", policy["sellsNew"]}});
    }
    ordered_json regulars = ordered_json::array();
    QStringList phones;
    for (const Order &order : m_orders) {
        const QString phone = textOf(order.document["contact"], "phone");
        if (textOf(order.document, "dealerId") == dealer->id && !phone.isEmpty() &&
            !phones.contains(phone)) {
            phones << phone;
            // Dereferencing is sound because the order just tested has this dealer and this phone,
            // so counterCustomer has at least one match. The phones list keeps a customer with
            // several orders to one entry, placed by their first order.
            regulars.push_back(*counterCustomer(*dealer, phone));
        }
    }
    return ok({{"brands", brands}, {"regulars", regulars}, {"canLend", true}});
}

// An unknown phone is a normal result at the till, so it is answered with 200 and found false
// instead of 404.
StatefulPlatform::Answer StatefulPlatform::customerLookup(Call &call)
{
    std::optional<Answer> refused;
    Dealer *dealer = managedDealer(call, refused);
    if (!dealer)
        return *refused;
    const QString phone = call.query("phone");
    if (phone.isEmpty())
        return error(400, "phoneNumberEmpty");
    std::optional<ordered_json> customer = counterCustomer(*dealer, phone);
    if (!customer)
        return ok({{"found", false}});
    (*customer)["found"] = true;
    return ok(*customer);
}

StatefulPlatform::Answer StatefulPlatform::correct(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    Dealer *dealer = findDealer(textOf(order->document, "dealerId"));
    const Member *member = membership(*dealer, call.userId);
    if (!member || member->role == QLatin1String("delivery"))
        return error(403, "forbidden");
    const QString status = textOf(order->document, "status");
    // A closed order keeps the lines and totals it was closed with, which cashHeld relies on when
    // it adds up delivered orders.
    if (status == QLatin1String("delivered") || status == QLatin1String("cancelled"))
        return error(409, "orderNotCorrectable");
    ordered_json priced;
    if (std::optional<Answer> refused =
            priceLines(*dealer, call.body.value("lines", ordered_json()), priced))
        return *refused;
    // Reached only once priceLines has accepted the new lines, so a refused correction leaves the
    // old ones in place. The prices are the dealer's current ones. Status and history stay as they
    // are; the customer learns of the change through the notice.
    order->document["lines"] = priced["lines"];
    order->document["totals"] = priced["totals"];
    notify(order->customerId, QStringLiteral("OrderCorrected"),
           QStringLiteral("Order %1 corrected").arg(textOf(order->document, "orderNumber")),
           textOf(order->document, "_id"));
    return ok(order->document);
}

StatefulPlatform::Answer StatefulPlatform::reportIssue(Call &call)
{
    Order *order = visibleOrder(call);
    if (!order)
        return error(404, "notFound");
    const Dealer *dealer = findDealer(textOf(order->document, "dealerId"));
    if (!membership(*dealer, call.userId))
        return error(403, "forbidden");
    const QString type = textOf(call.body, "type");
    if (type != QLatin1String("cash_shortage") && type != QLatin1String("cylinder_shortage"))
        return error(400, "orderIssueTypeRequired");
    const QString status = textOf(order->document, "status");
    // A shortage can come to light only once the cylinders have left, so earlier stages are
    // refused. "delivered" is included because it may be noticed afterwards.
    if (status != QLatin1String("out_for_delivery") && status != QLatin1String("arrived") &&
        status != QLatin1String("delivered"))
        return error(409, "orderIssueNotEligible");
    ordered_json issue = {{"type", text(type)}, {"by", text(call.userId)}, {"at", text(nowText())}};
    if (call.body.contains("amount"))
        issue["amount"] = call.body["amount"];
    if (call.body.contains("note"))
        issue["note"] = call.body["note"];
    // The key does not exist before the first report: operator[] then creates a null, which
    // push_back turns into an array. Later reports are appended, and an order may carry several.
    order->document["issues"].push_back(std::move(issue));
    return ok(order->document);
}

}  // namespace vorna::test
