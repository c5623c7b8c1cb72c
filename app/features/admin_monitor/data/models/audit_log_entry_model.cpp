/*
 * Reads audit log entries and the page that holds them from JSON. The page checks the kind of the
 * answer and of its list before the entries are read one by one.
 */
#include "audit_log_entry_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

AuditLogEntryModel AuditLogEntryModel::fromMap(const ordered_json &map)
{
    return {.action = json_read::text(map, "action"),
            .entityType = json_read::text(map, "entityType"),
            .actorRole = json_read::text(map, "actorRole"),
            .outcome = json_read::textOr(map, "outcome", QStringLiteral("success")),
            .at = parseUtcFromApi(json_read::text(map, "at"))};
}

AuditLogPage AuditLogPage::fromMap(const ordered_json &map, qint64 askedPage)
{
    if (!map.is_object())
        throw ModelFormatError("auditLog");
    const ordered_json *items = json_read::member(map, "items");
    // An absent or null list passes this check; only a value of another kind is refused.
    if (items && !items->is_null() && !items->is_array())
        throw ModelFormatError("items");
    return {.items = json_read::objects(map, "items", &AuditLogEntryModel::fromMap),
            .hasMore = json_read::strictFlag(map, "hasMore", false),
            .page = json_read::strictNumberAsInteger(map, "page", askedPage)};
}

}  // namespace vorna
