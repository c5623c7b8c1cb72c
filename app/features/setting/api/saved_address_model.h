#pragma once

#include "address_state.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One saved address of the user's address book, as the server keeps it.
struct SavedAddressModel final
{
    // The server's id; empty before it is stored; a local form for device-only records.
    QString id;
    QString location;
    // Coordinates text "latitude,longitude", or empty.
    QString locationRaw;
    QString addressStreet;
    QString addressBuilding;
    QString addressFloor;
    QString addressDetails;
    bool isDefault = false;
    // "home", "work", "other" or whatever the server sent.
    QString label = QStringLiteral("home");
    std::optional<QString> photoUrl = {};

    // The server's form: "_id", "text", "point" {"coordinates": [longitude, latitude]},
    // "street", "building", "floor", "details", "isDefault", "label", "photoUrl". A
    // "point" that is not an object or coordinates that are not numbers throw.
    static SavedAddressModel fromApiMap(const nlohmann::ordered_json &map);
    // The body of a create: no id, no photo; "point" only for valid coordinates.
    nlohmann::ordered_json toApiMap() const;
    // The device's form: the field names as keys, photoUrl null when absent.
    static SavedAddressModel fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;

    AddressState toAddressState() const;
    static SavedAddressModel fromAddressState(const AddressState &state, const QString &id);
    SavedAddressModel copyWith(const std::optional<QString> &newPhotoUrl) const;

    bool hasValidCoordinates() const;

    bool operator==(const SavedAddressModel &) const = default;
};

// The server's "point" of a coordinates text; none unless it holds two decimal numbers.
std::optional<nlohmann::ordered_json> pointOfCoordinates(const QString &coordinates);

}  // namespace vorna
