/*
 * Turns a merchant's JSON record into an AdminDealerModel, and an address back into JSON. Members
 * are looked up through memberOrNull, so a missing key and an explicit null take the same path.
 * Two kinds of failure are kept apart: a wrong kind of section, brand list or number throws and
 * the whole record fails, while unusable geometry only leaves its optional empty.
 */
#include "admin_dealer_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

// A static, because memberOrNull returns references and needs a null that outlives the call.
const ordered_json &adminDealerNull()
{
    static const ordered_json null;
    return null;
}

// The result refers into map or to the shared null, so it must not be kept longer than map.
const ordered_json &memberOrNull(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    return value ? *value : adminDealerNull();
}

// An object member; missing or null reads as the empty object, another kind fails.
const ordered_json &adminDealerSection(const ordered_json &map, const char *key)
{
    // Reading from this empty object lets the number reads in fromMap fall back to their defaults:
    // a record without "offering" gets 0 for all three prices.
    static const ordered_json empty = ordered_json::object();
    const ordered_json &value = memberOrNull(map, key);
    if (value.is_null())
        return empty;
    if (!value.is_object())
        throw ModelFormatError(key);
    return value;
}

// Collects ids into a set, so a brand listed twice appears once, and it stays in when just one of
// its entries is switched off.
QSet<QString> onSaleBrands(const ordered_json &map)
{
    const ordered_json &policies = memberOrNull(map, "brandPolicies");
    QSet<QString> ids;
    if (policies.is_null())
        return ids;
    if (!policies.is_array())
        throw ModelFormatError("brandPolicies");
    for (const ordered_json &policy : policies) {
        if (!policy.is_object())
            continue;
        const ordered_json &accepted = memberOrNull(policy, "accepted");
        const ordered_json &onSale = memberOrNull(policy, "onSale");
        // Only a real boolean false rules a brand out; a missing flag or the text "false" does
        // not. {"brandId": "a"} is kept, {"brandId": "b", "onSale": false} is skipped.
        if ((accepted.is_boolean() && !accepted.get<bool>()) ||
            (onSale.is_boolean() && !onSale.get<bool>()))
            continue;
        ids.insert(json_read::text(policy, "brandId"));
    }
    // Entries without a "brandId" were inserted as the empty text; one removal here clears them
    // all.
    ids.remove(QString());
    return ids;
}

// [longitude, latitude, …] with numbers first: the position; none when either is no number.
std::optional<GeoPoint> positionOf(const ordered_json &coordinates)
{
    // Indexes 0 and 1 are read unchecked, so callers must first make sure of a list with at least
    // two items.
    if (!coordinates[0].is_number() || !coordinates[1].is_number())
        return std::nullopt;
    // The order is swapped here: [77.2, 28.6] becomes latitude 28.6, longitude 77.2.
    return GeoPoint(coordinates[1].get<double>(), coordinates[0].get<double>());
}

}  // namespace

AdminDealerAddress AdminDealerAddress::fromMap(const ordered_json &value)
{
    if (!value.is_object())
        return {};
    return {.text = json_read::text(value, "text"),
            .street = json_read::text(value, "street"),
            .ward = json_read::text(value, "ward"),
            .city = json_read::text(value, "city"),
            .district = json_read::text(value, "district")};
}

// Writes all five keys even when a text is empty, so a saved address is stated whole rather than
// as a difference.
ordered_json AdminDealerAddress::toMap() const
{
    return {{"text", text.toStdString()},
            {"street", street.toStdString()},
            {"ward", ward.toStdString()},
            {"city", city.toStdString()},
            {"district", district.toStdString()}};
}

// Street, ward, city and district are carried over, so a change of text does not blank them when
// toMap writes the address.
AdminDealerAddress AdminDealerAddress::copyWith(QString newText) const
{
    AdminDealerAddress copy = *this;
    copy.text = std::move(newText);
    return copy;
}

std::optional<GeoPoint> AdminDealerModel::pointFromGeoJson(const ordered_json &value)
{
    if (!value.is_object() || json_read::text(value, "type") != u"Point")
        return std::nullopt;
    const ordered_json &coordinates = memberOrNull(value, "coordinates");
    // Also guards the unchecked reads in positionOf; a third coordinate, such as an altitude, is
    // ignored.
    if (!coordinates.is_array() || coordinates.size() < 2)
        return std::nullopt;
    return positionOf(coordinates);
}

std::optional<QList<GeoPoint>> AdminDealerModel::ringFromServiceArea(const ordered_json &value)
{
    if (!value.is_object() || json_read::text(value, "type") != u"Polygon")
        return std::nullopt;
    const ordered_json &rings = memberOrNull(value, "coordinates");
    // The order matters: rings[0] may be read only once the list is known not to be empty. A
    // closed triangle takes 4 items, the fewest accepted. The count is taken before malformed
    // items are skipped below.
    if (!rings.is_array() || rings.empty() || !rings[0].is_array() || rings[0].size() <= 3)
        return std::nullopt;
    QList<GeoPoint> ring;
    for (const ordered_json &item : rings[0]) {
        if (!item.is_array() || item.size() < 2)
            continue;
        const std::optional<GeoPoint> position = positionOf(item);
        if (!position)
            return std::nullopt;
        ring.append(*position);
    }
    // A, B, C, A becomes A, B, C. The size test keeps first() and last() off an empty list and
    // stops a lone corner from being removed as its own repetition. One repetition is dropped at
    // most.
    if (ring.size() >= 2 && ring.last() == ring.first())
        ring.removeLast();
    return ring;
}

AdminDealerModel AdminDealerModel::fromMap(const ordered_json &map)
{
    // Both sections are resolved before any field is filled, so one of the wrong kind fails at
    // once.
    const ordered_json &offering = adminDealerSection(map, "offering");
    const ordered_json &billing = adminDealerSection(map, "billing");
    AdminDealerModel model;
    model.id = json_read::optionalText(map, "_id").value_or(json_read::text(map, "id"));
    model.code = json_read::text(map, "code");
    model.displayName = json_read::text(map, "displayName");
    model.status = json_read::textOr(map, "status", QStringLiteral("draft"));
    model.contactPhone = json_read::text(map, "contactPhone");
    model.owner = AdminDealerOwner::fromMap(memberOrNull(map, "owner"));
    model.address = AdminDealerAddress::fromMap(memberOrNull(map, "address"));
    model.readiness = DealerReadiness::fromMap(memberOrNull(map, "readiness"));
    model.waitingCustomers = json_read::strictNumberAsInteger(map, "waitingCustomers", 0);
    model.newCylinderPrice = json_read::strictNumber(offering, "newCylinderPrice", 0);
    model.refillPrice = json_read::strictNumber(offering, "refillPrice", 0);
    model.deliveryCharge = json_read::strictNumber(offering, "deliveryCharge", 0);
    model.trialEndsAt = parseUtcFromApi(json_read::text(billing, "trialEndsAt"));
    model.onSaleBrandIds = onSaleBrands(map);
    model.serviceArea = ringFromServiceArea(memberOrNull(map, "serviceArea"));
    model.location = pointFromGeoJson(memberOrNull(map, "location"));
    // Takes the whole record, not the offering section alone; the three prices above are read
    // separately from that section.
    model.profile = DealerProfileModel::fromMap(map);
    return model;
}

}  // namespace vorna
