/*
 * Turns a JSON object into a PartnershipLead through two field readers. Both take an absent key
 * and a JSON null alike as no value, and both throw ModelFormatError on a value of the wrong type.
 */
#include "partnership_lead.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

QString leadText(const ordered_json &map, const char *key, const QString &fallback = {})
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_string())
        throw ModelFormatError(key);
    return QString::fromStdString(value->get<std::string>());
}

std::optional<double> leadCoordinate(const ordered_json &point, const char *key)
{
    const ordered_json *value = json_read::member(point, key);
    if (!value || value->is_null())
        return std::nullopt;
    // Whole numbers pass too: 12 reads as 12.0, while the text "12" throws, naming point.lat or
    // point.lng.
    if (!value->is_number())
        throw ModelFormatError(std::string("point.") + key);
    return value->get<double>();
}

}  // namespace

PartnershipLead PartnershipLead::fromMap(const ordered_json &map)
{
    PartnershipLead lead;
    lead.state = leadText(map, "state", QStringLiteral("new"));
    lead.areaLabel = leadText(map, "areaLabel");
    lead.shopName = leadText(map, "shopName");
    lead.note = leadText(map, "note");
    lead.contactPhone = leadText(map, "contactPhone");
    const ordered_json *point = json_read::member(map, "point");
    // A point that is not an object is ignored rather than refused, and both coordinates stay
    // empty.
    if (point && point->is_object()) {
        lead.lat = leadCoordinate(*point, "lat");
        lead.lng = leadCoordinate(*point, "lng");
    }
    return lead;
}

}  // namespace vorna
