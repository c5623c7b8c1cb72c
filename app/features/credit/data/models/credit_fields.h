#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>

#include <optional>

namespace vorna::credit_fields {

// An ISO 8601 text as an instant; none when absent, null or not a date of any kind.
std::optional<QDateTime> lenientDate(const nlohmann::ordered_json &map, const char *key);

}  // namespace vorna::credit_fields
