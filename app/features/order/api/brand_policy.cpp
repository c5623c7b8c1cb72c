/*
 * Converts a brand policy from and to JSON, keeping "no override" distinct from an override of 0.
 */
#include "brand_policy.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

BrandPolicy BrandPolicy::fromMap(const ordered_json &map)
{
    BrandPolicy policy{
        .brandId = json_read::text(map, "brandId"),
        .accepted = json_read::trueOnly(map, "accepted"),
        .sellsNew = json_read::trueOnly(map, "sellsNew"),
    };
    const ordered_json *override = json_read::member(map, "exchangeChargeOverride");
    // A missing key and an explicit null both leave the override empty; only another value is
    // parsed.
    if (override && !override->is_null())
        policy.exchangeChargeOverride =
            json_read::strictNumberAsInteger(map, "exchangeChargeOverride", 0);
    return policy;
}

ordered_json BrandPolicy::toMap() const
{
    // The null written for an empty override is read back by fromMap as none.
    return {{"brandId", brandId.toStdString()},
            {"accepted", accepted},
            {"sellsNew", sellsNew},
            {"exchangeChargeOverride",
             exchangeChargeOverride ? ordered_json(*exchangeChargeOverride) : ordered_json()}};
}

}  // namespace vorna
