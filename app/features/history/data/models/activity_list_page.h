#pragma once

#include "activity_event_model.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace vorna {

// One page of the account's activity.
struct ActivityListPage final
{
    std::vector<ActivityEventModel> events{};
    // The page the answer says it is, when it says.
    std::optional<int> page{};
    bool hasMore = false;

    // "items" when a list (elements that are no maps skipped), none otherwise; "page",
    // "limit" and "total" a number or absent, anything else fails (ModelFormatError).
    // hasMore: "hasMore" when it is a flag, otherwise whether "total" reaches past this page,
    // otherwise whether the page came full (limit events).
    static ActivityListPage fromMap(const nlohmann::ordered_json &map, int limit);

    bool operator==(const ActivityListPage &) const = default;
};

}  // namespace vorna
