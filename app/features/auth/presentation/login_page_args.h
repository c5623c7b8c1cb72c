#pragma once

#include "features/auth/data/models/signup_tokens.h"

#include <QString>

#include <optional>

namespace vorna {

// The route argument of "/LoginPage"; the route without one opens the phone channel in the
// normal mode.
struct LoginPageArgs final
{
    SignupTokens tokens{};
    // "phone" or "email".
    QString initialChannel = QStringLiteral("phone");
    // Who is signed in already, shown in the signup mode's chip.
    std::optional<QString> socialDisplayName{};
};

// The route argument of "/OtpPage": exactly one of the phone number (normalised, 10
// digits) and the e-mail address, and the signup tokens of the flow.
struct OtpPageArgs final
{
    std::optional<QString> phoneNumber{};
    std::optional<QString> email{};
    SignupTokens tokens{};
};

}  // namespace vorna
