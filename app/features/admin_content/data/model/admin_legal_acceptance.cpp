/*
 * Reads the records of who accepted a legal document. The list reader passes each object of
 * "items" to fromMap, which tolerates a missing user or date by leaving those members empty.
 */
#include "admin_legal_acceptance.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminLegalAcceptanceModel AdminLegalAcceptanceModel::fromMap(const nlohmann::ordered_json &map)
{
    AdminLegalAcceptanceModel acceptance;
    acceptance.contentType = json_read::text(map, "contentType");
    acceptance.role = json_read::text(map, "role");
    // Name and phone sit inside "userId" when it is an object; a plain id there leaves both empty.
    if (const auto *user = json_read::member(map, "userId"); user && user->is_object()) {
        acceptance.name = json_read::text(*user, "name");
        acceptance.phone = json_read::text(*user, "phone");
    }
    const QString at = json_read::text(map, "acceptedAt");
    if (!at.isEmpty()) {
        const QDateTime parsed = QDateTime::fromString(at, Qt::ISODateWithMs);
        // A text that is no ISO date, such as "yesterday", leaves acceptedAt unset and the record
        // is still kept.
        if (parsed.isValid())
            acceptance.acceptedAt = parsed;
    }
    return acceptance;
}

std::vector<AdminLegalAcceptanceModel> adminLegalAcceptancesOf(const nlohmann::ordered_json &answer)
{
    return json_read::objects(answer, "items", &AdminLegalAcceptanceModel::fromMap);
}

}  // namespace vorna
