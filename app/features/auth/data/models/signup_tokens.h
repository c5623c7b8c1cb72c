#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The signup tokens of earlier sign-in steps that still need a phone number; the phone
// login sends each one that is present, so that the server joins the identities.
struct SignupTokens final
{
    std::optional<QString> apple{};
    std::optional<QString> email{};
    std::optional<QString> google{};

    bool any() const { return apple || email || google; }
    bool operator==(const SignupTokens &) const = default;
};

}  // namespace vorna
