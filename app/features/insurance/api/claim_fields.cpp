/*
 * Reads the id, dates and whole numbers that claim JSON has in common.
 */
#include "claim_fields.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna::claim_fields {

using nlohmann::ordered_json;

QString id(const ordered_json &map)
{
    const ordered_json *value = json_read::member(map, "id");
    if (value && !value->is_null())
        return json_read::text(map, "id");
    return json_read::text(map, "_id");
}

std::optional<QDateTime> date(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    // The kind is tested first because get<std::string>() throws on anything but a string; a
    // number here therefore gives no date instead of an error.
    if (!value || !value->is_string())
        return std::nullopt;
    return parseUtcFromApi(QString::fromStdString(value->get<std::string>()));
}

qint64 integer(const ordered_json &map, const char *key, qint64 fallback)
{
    return json_read::strictWholeNumber(map, key, fallback);
}

}  // namespace vorna::claim_fields
