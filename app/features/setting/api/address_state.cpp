/*
 * Converts the current delivery address to and from a JSON object with six fixed keys. fromJson
 * puts a check in front of fromMap, so a value that is not an object gives none instead of an
 * address. The place text is cleaned on reading but written as it stands.
 */
#include "address_state.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

namespace vorna {

using nlohmann::ordered_json;

QString cleanLocationLabel(const QString &text)
{
    // Static, so the pattern is built once. " , ,Thamel, " loses its leading run here and its last
    // blank in trimmed, giving "Thamel,": a comma at the end stays.
    static const QRegularExpression leading(QStringLiteral("^[\\s,]+"));
    QString cleaned = text;
    cleaned.remove(leading);
    return cleaned.trimmed();
}

AddressState AddressState::fromMap(const ordered_json &map)
{
    return {
        .location = cleanLocationLabel(json_read::text(map, "location")),
        .locationRaw = json_read::text(map, "locationRaw"),
        .addressStreet = json_read::text(map, "addressStreet"),
        .addressBuilding = json_read::text(map, "addressBuilding"),
        .addressFloor = json_read::text(map, "addressFloor"),
        .addressDetails = json_read::text(map, "addressDetails"),
    };
}

ordered_json AddressState::toMap() const
{
    return {
        {"location", location.toStdString()},
        {"locationRaw", locationRaw.toStdString()},
        {"addressStreet", addressStreet.toStdString()},
        {"addressBuilding", addressBuilding.toStdString()},
        {"addressFloor", addressFloor.toStdString()},
        {"addressDetails", addressDetails.toStdString()},
    };
}

std::optional<AddressState> AddressState::fromJson(const ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    return fromMap(json);
}

ordered_json AddressState::toJson() const
{
    return toMap();
}

// Takes the place text and its coordinates together, so neither is left behind by omission. The
// new text is not cleaned here.
AddressState AddressState::copyWith(const QString &newLocation, const QString &newLocationRaw) const
{
    AddressState copy = *this;
    copy.location = newLocation;
    copy.locationRaw = newLocationRaw;
    return copy;
}

}  // namespace vorna
