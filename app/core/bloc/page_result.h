#pragma once

#include <vector>

namespace vorna {

// One page of a paged list as a repository reads it: its items and whether a further
// page exists (from the answer's own flag, its total, or a full page, as the endpoint
// tells).
template <typename Item> struct PageResult
{
    std::vector<Item> items{};
    bool hasMore = false;

    bool operator==(const PageResult &) const = default;
};

}  // namespace vorna
