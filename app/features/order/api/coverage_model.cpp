/*
 * Converts a coverage answer to and from JSON, and gives callers an offering they can read without
 * first checking for a dealer.
 */
#include "coverage_model.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

CoverageModel CoverageModel::fromMap(const ordered_json &map)
{
    CoverageModel coverage{.available = json_read::trueOnly(map, "available")};
    const ordered_json *dealer = json_read::member(map, "dealer");
    // "available" and "dealer" are read independently, so coverage can be available with no dealer
    // set.
    if (dealer && dealer->is_object())
        coverage.dealer = DealerSummary::fromMap(*dealer);
    return coverage;
}

ordered_json CoverageModel::toMap() const
{
    ordered_json map = {{"available", available}};
    if (dealer)
        map["dealer"] = dealer->toMap();
    return map;
}

DealerOffering CoverageModel::offering() const
{
    return dealer ? dealer->offering : DealerOffering::empty();
}

}  // namespace vorna
