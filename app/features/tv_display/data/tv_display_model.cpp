/*
 * Turns one JSON object into a TvDisplayModel, refusing wrongly typed fields with a
 * ModelFormatError that names the key.
 */
#include "tv_display_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// A missing or null key gives the fallback, while a value of another type, such as a number,
// throws.
QString tvStrictText(const nlohmann::ordered_json &map, const char *key, const QString &fallback)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_string())
        throw ModelFormatError(key);
    return QString::fromStdString(value->get<std::string>());
}

}  // namespace

TvDisplayModel TvDisplayModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *id = json_read::member(map, "id");
    // The id has no fallback: missing, null or not a string, it throws.
    if (!id || !id->is_string())
        throw ModelFormatError("id");
    TvDisplayModel display;
    display.id = QString::fromStdString(id->get<std::string>());
    display.platform = tvStrictText(map, "platform", QStringLiteral("other"));
    display.deviceName = tvStrictText(map, "deviceName", QString());
    const QString seen = json_read::text(map, "lastSeenAt");
    // Without a time, lastSeenAt keeps its default value.
    if (!seen.isEmpty())
        display.lastSeenAt = parseUtcFromApi(seen);
    return display;
}

}  // namespace vorna
