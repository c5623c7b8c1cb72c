/*
 * Reads an optional date out of a JSON object, leaving the parsing to parseUtcFromApi().
 */
#include "credit_fields.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna::credit_fields {

std::optional<QDateTime> lenientDate(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    // The type is checked first because get<std::string>() throws on a number or null.
    if (!value || !value->is_string())
        return std::nullopt;
    return parseUtcFromApi(QString::fromStdString(value->get<std::string>()));
}

}  // namespace vorna::credit_fields
