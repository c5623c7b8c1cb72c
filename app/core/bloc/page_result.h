#pragma once

#include <optional>
#include <vector>

namespace vorna {

// What the answers of a list tell beside their items, for a list whose answers tell nothing
// more.
struct NoPageSummary final
{
    bool operator==(const NoPageSummary &) const = default;
};

// One page of a paged list as a repository reads it: its items and whether a further
// page exists (from the answer's own flag, its total, or a full page, as the endpoint
// tells). page is the page the answer says it is, where the list goes on from it; none for
// the page asked. summary is what the answer tells of the whole list (a total, the counts
// of other tabs).
template <typename Item, typename Summary = NoPageSummary> struct PageResult
{
    std::vector<Item> items{};
    bool hasMore = false;
    std::optional<int> page{};
    Summary summary{};

    bool operator==(const PageResult &) const = default;
};

}  // namespace vorna
