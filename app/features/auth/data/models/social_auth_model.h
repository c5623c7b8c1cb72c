#pragma once

#include "login_model.h"

#include <optional>

namespace vorna {

// The answer of a sign-in that the server may not yet tie to a phone number ("/auth/email",
// "/auth/google", "/auth/apple"): either a login, or needsPhone with a short-lived signup
// token (and, from Google and Apple, the e-mail address and full name it knows).
struct SocialAuthModel final
{
    // Only the JSON value true counts.
    bool needsPhone = false;
    // Present only with needsPhone, each in its text form; absent when missing or null.
    std::optional<QString> signupToken;
    std::optional<QString> email;
    std::optional<QString> fullName;
    // Read from the whole answer only without needsPhone.
    std::optional<LoginModel> login;

    static SocialAuthModel emailAnswer(const nlohmann::ordered_json &map);
    static SocialAuthModel googleAnswer(const nlohmann::ordered_json &map);
    static SocialAuthModel appleAnswer(const nlohmann::ordered_json &map);

    bool operator==(const SocialAuthModel &) const = default;

private:
    static SocialAuthModel read(const nlohmann::ordered_json &map, const char *signupTokenKey,
                                bool withProfile);
};

using EmailAuthModel = SocialAuthModel;
using GoogleAuthModel = SocialAuthModel;
using AppleAuthModel = SocialAuthModel;

}  // namespace vorna
