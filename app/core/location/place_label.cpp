/*
 * Builds a short label from the first geocoding result only. One pass over its address components
 * fills three slots, each keeping the first name found for it, and the slots are then joined.
 * Malformed components are skipped rather than failing the whole label.
 */
#include "place_label.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

std::optional<QString> stringMember(const Json &object, const char *key)
{
    const Json *value = json_read::member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

}  // namespace

std::optional<QString> placeLabelFromGeocode(const Json &results)
{
    if (!results.is_array() || results.empty())
        return std::nullopt;
    const Json *components = json_read::member(results.front(), "address_components");
    if (!components || !components->is_array())
        return std::nullopt;
    std::optional<QString> locality;
    std::optional<QString> region;
    std::optional<QString> country;
    for (const Json &component : *components) {
        const std::optional<QString> name = stringMember(component, "long_name");
        if (!name || name->isEmpty())
            continue;
        // Without a types array the list stays empty, and the component matches no slot.
        QStringList types;
        if (const Json *listed = json_read::member(component, "types");
            listed && listed->is_array()) {
            for (const Json &type : *listed) {
                if (type.is_string())
                    types.append(QString::fromStdString(type.get<std::string>()));
            }
        }
        // Both types share one slot, so the order in the answer decides: Thamel
        // (sublocality_level_1) listed before Kathmandu (locality) gives "Thamel, Nepal".
        if (types.contains(QLatin1String("locality")) ||
            types.contains(QLatin1String("sublocality_level_1"))) {
            if (!locality)
                locality = name;
        } else if (types.contains(QLatin1String("administrative_area_level_1"))) {
            if (!region)
                region = name;
        } else if (types.contains(QLatin1String("country"))) {
            if (!country)
                country = name;
        }
    }
    QStringList parts;
    // The region is used only when no locality was found; the two never appear together.
    if (const std::optional<QString> place = locality ? locality : region)
        parts.append(*place);
    if (country)
        parts.append(*country);
    const QString label = parts.join(QStringLiteral(", "));
    if (label.isEmpty())
        return std::nullopt;
    return label;
}

}  // namespace vorna
