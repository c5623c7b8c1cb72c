/*
 * Reads a JSON map into a NocSyncStatusModel, with the fallbacks and empty values settled here so
 * that callers need no JSON.
 */
#include "noc_sync_status_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

std::optional<QDateTime> syncInstant(const nlohmann::ordered_json &map, const char *key)
{
    const std::optional<QString> text = json_read::optionalText(map, key);
    if (!text)
        return std::nullopt;
    return parseUtcFromApi(*text);
}

}  // namespace

NocSyncStatusModel NocSyncStatusModel::fromMap(const nlohmann::ordered_json &map)
{
    // The locations are checked for shape but not kept: a missing, null or object value passes,
    // while a list or a text throws before the other fields are read.
    if (const nlohmann::ordered_json *locations = json_read::member(map, "locations");
        locations && !locations->is_null() && !locations->is_object())
        throw ModelFormatError("locations");
    NocSyncStatusModel status;
    // Without a usable mode the status counts as "off", for which canSyncNow() is false.
    status.mode = json_read::textOr(map, "mode", QStringLiteral("off"));
    status.lastFetchedAt = syncInstant(map, "lastFetchedAt");
    status.lastFetchedSource = json_read::optionalText(map, "lastFetchedSource");
    status.nextSyncAt = syncInstant(map, "nextSyncAt");
    status.consecutiveFailures = json_read::strictNumberAsInteger(map, "consecutiveFailures", 0);
    status.lastError = json_read::optionalText(map, "lastError");
    return status;
}

}  // namespace vorna
