#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The current delivery address, kept only on the device.
struct AddressState final
{
    QString location = {};
    // Coordinates text "latitude,longitude", or empty.
    QString locationRaw = {};
    QString addressStreet = {};
    QString addressBuilding = {};
    QString addressFloor = {};
    QString addressDetails = {};

    // The six keys as text ("" when missing), the place text cleaned.
    static AddressState fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;
    AddressState copyWith(const QString &newLocation, const QString &newLocationRaw) const;

    // The persisted form: fromMap of an object, none for anything else.
    static std::optional<AddressState> fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const AddressState &) const = default;
};

// The place text without its leading run of blanks and commas, trimmed.
QString cleanLocationLabel(const QString &text);

}  // namespace vorna
