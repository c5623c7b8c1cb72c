/*
 * Turns the server's answer to an e-mail, Google or Apple sign-in into one shape. The public
 * factories differ just in the token key they pass and in whether profile fields are read; read()
 * then fills either the login or the signup fields, never both.
 */
#include "social_auth_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"

namespace vorna {

namespace {

std::optional<QString> presentText(const nlohmann::ordered_json &map, const char *key)
{
    const nlohmann::ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return jsonText(*value);
}

}  // namespace

SocialAuthModel SocialAuthModel::read(const nlohmann::ordered_json &map, const char *signupTokenKey,
                                      bool withProfile)
{
    SocialAuthModel model;
    model.needsPhone = json_read::trueOnly(map, "needsPhone");
    // Returning here leaves the signup token and profile fields empty even if the answer carries
    // them, so a caller can branch on needsPhone alone.
    if (!model.needsPhone) {
        model.login = LoginModel::fromMap(map);
        return model;
    }
    model.signupToken = presentText(map, signupTokenKey);
    if (withProfile) {
        model.email = presentText(map, "email");
        model.fullName = presentText(map, "fullName");
    }
    return model;
}

SocialAuthModel SocialAuthModel::emailAnswer(const nlohmann::ordered_json &map)
{
    return read(map, "emailSignupToken", false);
}

SocialAuthModel SocialAuthModel::googleAnswer(const nlohmann::ordered_json &map)
{
    return read(map, "googleSignupToken", true);
}

SocialAuthModel SocialAuthModel::appleAnswer(const nlohmann::ordered_json &map)
{
    return read(map, "appleSignupToken", true);
}

}  // namespace vorna
