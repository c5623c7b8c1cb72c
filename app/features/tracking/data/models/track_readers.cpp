/*
 * Looks single members up through json_read::member and converts them, turning a failed lookup
 * into none, or into a null value where a reference is returned. integer() hands fractional
 * numbers on to number(), so infinities and NaN are dropped in one place.
 */
#include "track_readers.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace vorna::track_read {

using nlohmann::ordered_json;

const ordered_json &value(const ordered_json &map, const char *key)
{
    // Static because a reference to it is returned and must outlive the call; a default-made value
    // is JSON null.
    static const ordered_json kTrackAbsent;
    const ordered_json *member = json_read::member(map, key);
    return member ? *member : kTrackAbsent;
}

std::optional<double> number(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double result = value->get<double>();
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<qint64> integer(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value)
        return std::nullopt;
    // Tested first because the library counts unsigned values as integers too: get<qint64>() would
    // turn 2^63 into a negative number.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        constexpr auto kTrackIntMax = std::numeric_limits<qint64>::max();
        return unsignedValue > std::uint64_t(kTrackIntMax) ? kTrackIntMax : qint64(unsignedValue);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    const std::optional<double> real = number(map, key);
    if (!real)
        return std::nullopt;
    // 2^63 as a double: anything at or beyond it does not fit.
    constexpr double kTrackIntLimit = 9223372036854775808.0;
    const double rounded = std::round(*real);
    // The range is checked before the cast, since converting an out-of-range double to an integer
    // is undefined. -2^63 itself fits, hence the strict comparison on the lower side.
    if (rounded >= kTrackIntLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kTrackIntLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

std::optional<QDateTime> date(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value)
        return std::nullopt;
    return parseUtcFromApi(jsonText(*value));
}

}  // namespace vorna::track_read
