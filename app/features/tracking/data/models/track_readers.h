#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>

#include <optional>

// The value readers of the track documents: a value of the wrong kind reads as none.
namespace vorna::track_read {

// The member key of map; null when absent or map is not an object.
const nlohmann::ordered_json &value(const nlohmann::ordered_json &map, const char *key);
// A JSON number as a double; none for anything else (a number sent as text included) and for
// a member that is absent or map not an object.
std::optional<double> number(const nlohmann::ordered_json &map, const char *key);
// A JSON number rounded to the nearest integer, halves away from zero; beyond the 64-bit
// range it saturates. None for anything else.
std::optional<qint64> integer(const nlohmann::ordered_json &map, const char *key);
// The ISO 8601 date-time of the value's text form; none when absent or not a date.
std::optional<QDateTime> date(const nlohmann::ordered_json &map, const char *key);

}  // namespace vorna::track_read
