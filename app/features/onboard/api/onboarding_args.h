#pragma once

#include "core/user_type/user_type.h"

#include <QString>

#include <optional>

namespace vorna {

// The onboarding page's argument: whose slides it shows and, on a role switch, the role and
// dealer it activates at the end.
struct OnboardingArgs final
{
    UserType role = UserType::customer;
    bool switching = false;
    std::optional<QString> dealerId{};

    bool operator==(const OnboardingArgs &) const = default;
};

}  // namespace vorna
