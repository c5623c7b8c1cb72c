/*
 * Reads the server's answer to a post of positions. The numbers are read leniently: one that is
 * missing, of another type or out of range stays unset and does not fail the whole answer.
 */
#include "position_post_result.h"

#include "core/network/json_read.h"

#include <cmath>

namespace vorna {

namespace {

// A number rounded to the nearest integer; none for anything else or beyond the range.
std::optional<qint64> roundedNumber(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double number = value->get<double>();
    // The limit lies just below the largest qint64, about 9.22e18, so llround() gets only values
    // that fit. Halves round away from zero: 2.5 becomes 3.
    constexpr double kPositionPostLimit = 9.2e18;
    if (!std::isfinite(number) || std::abs(number) > kPositionPostLimit)
        return std::nullopt;
    return static_cast<qint64>(std::llround(number));
}

}  // namespace

PositionPostResult PositionPostResult::fromMap(const nlohmann::ordered_json &map)
{
    PositionPostResult result;
    result.accepted = roundedNumber(map, "accepted");
    result.intervalMs = roundedNumber(map, "intervalMs");
    const nlohmann::ordered_json *rejected = json_read::member(map, "rejected");
    if (rejected && rejected->is_array()) {
        for (const nlohmann::ordered_json &entry : *rejected) {
            if (!entry.is_object())
                continue;
            const std::optional<qint64> index = json_read::truncatedInteger(entry, "index");
            // An entry without a usable index is skipped. If an index occurs twice, the later code
            // replaces the earlier one.
            if (index)
                result.rejected[*index] = json_read::text(entry, "code");
        }
    }
    return result;
}

}  // namespace vorna
