/*
 * Reads legacy orders, history pages and the three-list model from JSON, and writes orders and the
 * model back. The small readers at the top set how strict a key is: required ones throw
 * ModelFormatError naming the key, lenient ones fall back to a default or to no value. Server
 * pages go through parseHistoryPage, which tolerates absent totals, while the stored model goes
 * through RequestedCylinderModel::fromMap, which does not. Both build their lists with the same
 * orders helper, so a single malformed order fails the whole read.
 */
#include "legacy_order.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace vorna {

namespace {

// An absent key, a null and a number are all refused alike; an empty string passes.
QString requiredText(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_string())
        throw ModelFormatError(key);
    return QString::fromStdString(value->get_ref<const std::string &>());
}

// Absent and null both give no value. Any other kind is kept in its text form, so a value that is
// not a string does not fail the order.
std::optional<QString> nullableText(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return jsonText(*value);
}

// A date never fails an order: a string is parsed as it is, another non-null kind through its text
// form, and whatever yields no date becomes the current time in UTC.
QDateTime orderDate(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *value = json_read::member(map, "date");
    std::optional<QDateTime> parsed;
    if (value && value->is_string())
        parsed = parseUtcFromApi(QString::fromStdString(value->get_ref<const std::string &>()));
    else if (value && !value->is_null())
        parsed = parseUtcFromApi(jsonText(*value));
    return parsed ? *parsed : Clock::current().now().toUTC();
}

nlohmann::ordered_json text(const QString &value)
{
    return value.toStdString();
}

nlohmann::ordered_json nullable(const std::optional<QString> &value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

int count(const nlohmann::ordered_json &map, const char *key)
{
    return int(json_read::strictInteger(map, key, 0));
}

// The key serves only to name the list in the error. A null is not an array and throws, so callers
// that want to treat null differently must check before calling.
std::vector<Order> orders(const nlohmann::ordered_json &list, const char *key)
{
    if (!list.is_array())
        throw ModelFormatError(key);
    std::vector<Order> result;
    result.reserve(list.size());
    for (const nlohmann::ordered_json &element : list) {
        if (!element.is_object())
            throw ModelFormatError(key);
        result.push_back(Order::fromMap(element));
    }
    return result;
}

// The reference points into map and is valid only as long as map is. Only absence is refused here;
// a null is returned and left for the caller to judge.
const nlohmann::ordered_json &requiredMember(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value)
        throw ModelFormatError(key);
    return *value;
}

// Stricter than count: there is no default, and a number with a fraction part such as 3.0 is
// refused because JSON holds it as a float.
int requiredCount(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json &value = requiredMember(map, key);
    if (!value.is_number_integer())
        throw ModelFormatError(key);
    return value.get<int>();
}

nlohmann::ordered_json orderMaps(const std::vector<Order> &list)
{
    // Starts as an explicit array so that an empty list is written as [] and not as null, which
    // the orders helper would refuse on the way back.
    nlohmann::ordered_json maps = nlohmann::ordered_json::array();
    for (const Order &order : list)
        maps.push_back(order.toMap());
    return maps;
}

}  // namespace

bool Order::isExchangeOrder() const
{
    // A fee type that is present decides alone, even against the exchange text: any type other
    // than "exchange_gas" gives false although cylinderExchange is filled. The text counts only
    // when there is no type, and blanks alone do not count.
    if (platformFeeType)
        return *platformFeeType == QLatin1String("exchange_gas");
    return !cylinderExchange.trimmed().isEmpty();
}

// Fields are read one after another and the first bad one throws, so no half-filled order gets
// out. The two flags, the lenient texts and the date do not use the required readers, which lets
// an order without them through.
Order Order::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("order");
    Order order;
    order.isPaid = json_read::trueOnly(map, "isPaid");
    order.settledWithBusiness = json_read::trueOnly(map, "settledWithBusiness");
    order.deliveredBy = json_read::text(map, "deliveredBy");
    order.deliveredByName = nullableText(map, "deliveredByName");
    order.requestStatus = requiredText(map, "requestStatus");
    order.ratings = json_read::text(map, "ratings");
    order.id = requiredText(map, "_id");
    order.ticketId = requiredText(map, "ticketId");
    order.phoneNumber = requiredText(map, "phoneNumber");
    order.deliveryDate = requiredText(map, "deliveryDate");
    order.deliveryTime = requiredText(map, "deliveryTime");
    order.deliveryLocation = requiredText(map, "deliveryLocation");
    order.deliveryLocationRaw = requiredText(map, "deliveryLocationRaw");
    order.cylinderStatus = requiredText(map, "cylinderStatus");
    order.totalAmount = json_read::text(map, "totalAmount");
    order.cylinderQty = requiredText(map, "cylinderQty");
    order.cylinderExchange = json_read::text(map, "cylinderExchange");
    order.note = requiredText(map, "note");
    order.business = json_read::text(map, "business");
    order.date = orderDate(map);
    order.version = json_read::strictInteger(map, "__v", 0);
    order.platformFeeType = nullableText(map, "platformFeeType");
    return order;
}

nlohmann::ordered_json Order::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["isPaid"] = isPaid;
    map["settledWithBusiness"] = settledWithBusiness;
    map["deliveredBy"] = text(deliveredBy);
    map["deliveredByName"] = nullable(deliveredByName);
    map["requestStatus"] = text(requestStatus);
    map["ratings"] = text(ratings);
    map["_id"] = text(id);
    map["ticketId"] = text(ticketId);
    map["phoneNumber"] = text(phoneNumber);
    map["deliveryDate"] = text(deliveryDate);
    map["deliveryTime"] = text(deliveryTime);
    map["deliveryLocation"] = text(deliveryLocation);
    map["deliveryLocationRaw"] = text(deliveryLocationRaw);
    map["cylinderStatus"] = text(cylinderStatus);
    map["totalAmount"] = text(totalAmount);
    map["cylinderQty"] = text(cylinderQty);
    map["cylinderExchange"] = text(cylinderExchange);
    map["note"] = text(note);
    map["business"] = text(business);
    // Converted to UTC and written with milliseconds, for example "2081-01-10T06:15:00.000Z", so
    // the text names the same instant whatever time zone the date was held in.
    map["date"] = date.toUTC().toString(Qt::ISODateWithMs).toStdString();
    map["__v"] = version;
    map["platformFeeType"] = nullable(platformFeeType);
    return map;
}

HistoryPageResult parseHistoryPage(const nlohmann::ordered_json &body, int requestedPage,
                                   const char *shapeError)
{
    if (!body.is_object())
        throw std::runtime_error(shapeError);
    const nlohmann::ordered_json *items = json_read::member(body, "items");
    // Absent or null items mean the body is no page and raise shapeError. Items of another wrong
    // kind, such as a number, get past this check and raise ModelFormatError in the orders helper.
    if (!items || items->is_null())
        throw std::runtime_error(shapeError);
    HistoryPageResult page;
    page.items = orders(*items, "items");
    page.ongoingLength = count(body, "OngoingLength");
    page.completedLength = count(body, "CompletedLength");
    page.cancalledLength = count(body, "CancalledLength");
    // When the server does not name the page, the requested one stands in; the cubit continues its
    // paging from this number.
    page.currentPage = int(json_read::strictInteger(body, "currentPage", requestedPage));
    // The value is not kept. The call is there for its check, so a totalPages of the wrong kind
    // still fails the page.
    json_read::strictInteger(body, "totalPages", 0);
    page.hasMore = json_read::strictFlag(body, "hasMore", false);
    return page;
}

// The fallback to the cancelled list means an unknown word, for example "Ordered", is neither an
// error nor a new list. lengthOf here and the lookups of HistorySuccess use the same order of
// tests and must change together with it.
std::vector<Order> &RequestedCylinderModel::listOf(const QString &status)
{
    if (status == legacy_status::kOngoing)
        return ongoingOrder;
    if (status == legacy_status::kCompleted)
        return completedOrder;
    return cancalledOrder;
}

const std::vector<Order> &RequestedCylinderModel::listOf(const QString &status) const
{
    // The non-const overload only selects a list, so casting const away modifies nothing, and the
    // result is const again for the caller.
    return const_cast<RequestedCylinderModel *>(this)->listOf(status);
}

int RequestedCylinderModel::lengthOf(const QString &status) const
{
    if (status == legacy_status::kOngoing)
        return ongoingLength;
    if (status == legacy_status::kCompleted)
        return completedLength;
    return cancalledLength;
}

// Every key must be present, and a list must be an array even when it is empty. toMap writes
// exactly these six keys, so a key added to one side has to be added to the other.
RequestedCylinderModel RequestedCylinderModel::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("RequestedCylinderModel");
    RequestedCylinderModel model;
    model.ongoingLength = requiredCount(map, "OngoingLength");
    model.completedLength = requiredCount(map, "CompletedLength");
    model.cancalledLength = requiredCount(map, "CancalledLength");
    model.ongoingOrder = orders(requiredMember(map, "OngoingOrder"), "OngoingOrder");
    model.completedOrder = orders(requiredMember(map, "CompletedOrder"), "CompletedOrder");
    model.cancalledOrder = orders(requiredMember(map, "CancalledOrder"), "CancalledOrder");
    return model;
}

nlohmann::ordered_json RequestedCylinderModel::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["OngoingLength"] = ongoingLength;
    map["CompletedLength"] = completedLength;
    map["CancalledLength"] = cancalledLength;
    map["OngoingOrder"] = orderMaps(ongoingOrder);
    map["CompletedOrder"] = orderMaps(completedOrder);
    map["CancalledOrder"] = orderMaps(cancalledOrder);
    return map;
}

}  // namespace vorna
