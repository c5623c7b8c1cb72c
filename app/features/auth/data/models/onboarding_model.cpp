/*
 * Reads the onboarding flags, each true only for a literal JSON true: {"hasName": 1} gives false,
 * so the account still counts as having no name.
 */
#include "onboarding_model.h"

#include "core/network/json_read.h"

namespace vorna {

OnboardingModel OnboardingModel::fromMap(const nlohmann::ordered_json &map)
{
    return {
        .hasName = json_read::trueOnly(map, "hasName"),
        .hasAddress = json_read::trueOnly(map, "hasAddress"),
        .hasCompletedProfile = json_read::trueOnly(map, "hasCompletedProfile"),
        .hasOrderedBefore = json_read::trueOnly(map, "hasOrderedBefore"),
        .hasViewedMerchant = json_read::trueOnly(map, "hasViewedMerchant"),
    };
}

}  // namespace vorna
