#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vorna {

// The onboarding flags of the account document; each true only for the literal true.
struct OnboardingModel final
{
    bool hasName = false;
    bool hasAddress = false;
    bool hasCompletedProfile = false;
    bool hasOrderedBefore = false;
    bool hasViewedMerchant = false;

    static OnboardingModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OnboardingModel &) const = default;
};

}  // namespace vorna
