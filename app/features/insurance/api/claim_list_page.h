#pragma once

#include "claim_summary_model.h"

#include <vector>

namespace vorna {

// One page of a claim list, a dealer's or the administrators'.
struct ClaimListPage final
{
    std::vector<ClaimSummaryModel> items{};
    qint64 page = 1;
    bool hasMore = false;

    static ClaimListPage fromMap(const nlohmann::ordered_json &map);
    bool operator==(const ClaimListPage &) const = default;
};

}  // namespace vorna
