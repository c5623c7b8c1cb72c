/*
 * Converts a saved address between the server's JSON, the device's JSON and the current delivery
 * address. The server's form has its own key names and a longitude-first point, while the model
 * holds the text "latitude,longitude"; coordinatesOf and pointOfCoordinates each swap the order on
 * the way. toMap takes its six address keys from AddressState, so a key renamed there must be
 * renamed in fromMap here too.
 */
#include "saved_address_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/valid.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// "latitude,longitude" of the server's longitude-first pair; "" unless exactly two numbers.
QString coordinatesOf(const ordered_json &map)
{
    const ordered_json *point = json_read::member(map, "point");
    // A missing or null point is an address without coordinates; a point of another kind is
    // malformed and throws.
    if (point && !point->is_null() && !point->is_object())
        throw ModelFormatError("point");
    const ordered_json *coordinates = point ? json_read::member(*point, "coordinates") : nullptr;
    if (!coordinates || coordinates->is_null())
        return {};
    if (!coordinates->is_array())
        throw ModelFormatError("coordinates");
    // Kinds are checked before the count, so three numbers give an empty text, while a pair that
    // holds a string throws.
    for (const ordered_json &number : *coordinates) {
        if (!number.is_number())
            throw ModelFormatError("coordinates");
    }
    if (coordinates->size() != 2)
        return {};
    // The server's [85.324, 27.7172] becomes "27.7172,85.324".
    return jsonText((*coordinates)[1]) + u',' + jsonText((*coordinates)[0]);
}

// A missing key and a null one both give none, and toMap writes either back as null.
std::optional<QString> optionalText(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return jsonText(*value);
}

}  // namespace

std::optional<ordered_json> pointOfCoordinates(const QString &coordinates)
{
    if (!isCoordinatePair(coordinates))
        return std::nullopt;
    const QStringList parts = coordinates.trimmed().split(u',');
    const double latitude = parts[0].trimmed().toDouble();
    const double longitude = parts[1].trimmed().toDouble();
    // "27.7172,85.324" gives {"coordinates": [85.324, 27.7172]}.
    return ordered_json{{"coordinates", {longitude, latitude}}};
}

SavedAddressModel SavedAddressModel::fromApiMap(const ordered_json &map)
{
    return {
        .id = json_read::text(map, "_id"),
        .location = json_read::text(map, "text"),
        .locationRaw = coordinatesOf(map),
        .addressStreet = json_read::text(map, "street"),
        .addressBuilding = json_read::text(map, "building"),
        .addressFloor = json_read::text(map, "floor"),
        .addressDetails = json_read::text(map, "details"),
        .isDefault = json_read::trueOnly(map, "isDefault"),
        .label = json_read::textOr(map, "label", QStringLiteral("home")),
        .photoUrl = optionalText(map, "photoUrl"),
    };
}

ordered_json SavedAddressModel::toApiMap() const
{
    ordered_json body = {
        {"text", location.toStdString()},
        {"street", addressStreet.toStdString()},
        {"building", addressBuilding.toStdString()},
        {"floor", addressFloor.toStdString()},
        {"details", addressDetails.toStdString()},
        {"isDefault", isDefault},
        {"label", label.toStdString()},
    };
    // Without a valid pair the key is left out altogether, not sent as null.
    if (auto point = pointOfCoordinates(locationRaw))
        body["point"] = std::move(*point);
    return body;
}

SavedAddressModel SavedAddressModel::fromMap(const ordered_json &map)
{
    return {
        .id = json_read::text(map, "id"),
        .location = json_read::text(map, "location"),
        .locationRaw = json_read::text(map, "locationRaw"),
        .addressStreet = json_read::text(map, "addressStreet"),
        .addressBuilding = json_read::text(map, "addressBuilding"),
        .addressFloor = json_read::text(map, "addressFloor"),
        .addressDetails = json_read::text(map, "addressDetails"),
        .isDefault = json_read::trueOnly(map, "isDefault"),
        .label = json_read::textOr(map, "label", QStringLiteral("home")),
        .photoUrl = optionalText(map, "photoUrl"),
    };
}

ordered_json SavedAddressModel::toMap() const
{
    // The six keys of the current address, between the id and the book's own fields.
    ordered_json map = {{"id", id.toStdString()}};
    map.update(toAddressState().toMap());
    map["isDefault"] = isDefault;
    map["label"] = label.toStdString();
    // A default-made ordered_json is null, so the key is there even without a photo.
    map["photoUrl"] = photoUrl ? ordered_json(photoUrl->toStdString()) : ordered_json();
    return map;
}

AddressState SavedAddressModel::toAddressState() const
{
    // Filled by position, so the order must follow the fields of AddressState: all six are
    // QString, and a swap would still compile.
    return {location, locationRaw, addressStreet, addressBuilding, addressFloor, addressDetails};
}

// The state knows nothing of the book's own fields, so they take their initial values: not the
// default, label "home", no photo.
SavedAddressModel SavedAddressModel::fromAddressState(const AddressState &state, const QString &id)
{
    return {
        .id = id,
        .location = state.location,
        .locationRaw = state.locationRaw,
        .addressStreet = state.addressStreet,
        .addressBuilding = state.addressBuilding,
        .addressFloor = state.addressFloor,
        .addressDetails = state.addressDetails,
    };
}

SavedAddressModel SavedAddressModel::copyWith(const std::optional<QString> &newPhotoUrl) const
{
    SavedAddressModel copy = *this;
    // None means keep the photo, so this method can replace a photo but not take it away.
    if (newPhotoUrl)
        copy.photoUrl = newPhotoUrl;
    return copy;
}

// The same test as in pointOfCoordinates, so true here means that toApiMap includes a point.
bool SavedAddressModel::hasValidCoordinates() const
{
    return isCoordinatePair(locationRaw);
}

}  // namespace vorna
