/*
 * Reads one page of activity and works out whether another follows, from the best evidence the
 * answer offers.
 */
#include "activity_list_page.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

std::optional<double> numberOrAbsent(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw ModelFormatError(key);
    return value->get<double>();
}

}  // namespace

ActivityListPage ActivityListPage::fromMap(const nlohmann::ordered_json &map, int limit)
{
    if (!map.is_object())
        throw ModelFormatError("activity");
    ActivityListPage page;
    if (const nlohmann::ordered_json *items = json_read::member(map, "items");
        items && items->is_array()) {
        for (const nlohmann::ordered_json &item : *items) {
            if (item.is_object())
                page.events.push_back(ActivityEventModel::fromMap(item));
        }
    }
    // All three numbers are read even when "hasMore" decides, so a malformed one fails the page
    // regardless.
    const std::optional<double> number = numberOrAbsent(map, "page");
    const std::optional<double> pageLimit = numberOrAbsent(map, "limit");
    const std::optional<double> total = numberOrAbsent(map, "total");
    // The conversion drops any fraction: 2.7 becomes 2.
    if (number)
        page.page = int(*number);
    const nlohmann::ordered_json *hasMore = json_read::member(map, "hasMore");
    if (hasMore && hasMore->is_boolean()) {
        page.hasMore = hasMore->get<bool>();
    } else if (total && number) {
        // With a limit of 20 and a total of 45, page 2 gives 40 < 45, so more follows; page 3
        // gives 60, so none does. The answer's own limit wins over the requested one.
        page.hasMore = *number * pageLimit.value_or(limit) < *total;
    } else {
        page.hasMore = int(page.events.size()) >= limit;
    }
    return page;
}

}  // namespace vorna
