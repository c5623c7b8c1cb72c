#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// The reading rules every claim document shares.
namespace vorna::claim_fields {

// "id", or "_id" when "id" is absent or null.
QString id(const nlohmann::ordered_json &map);
// An ISO 8601 instant; none when absent, null or not a date of any kind.
std::optional<QDateTime> date(const nlohmann::ordered_json &map, const char *key);
// A number truncated to an integer; fallback when absent or null; any other kind fails.
qint64 integer(const nlohmann::ordered_json &map, const char *key, qint64 fallback);

}  // namespace vorna::claim_fields
