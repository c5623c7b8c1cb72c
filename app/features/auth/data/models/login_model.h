#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// What every successful sign-in gives: the user and the two tokens of the current API.
// Each value in its text form whatever its JSON kind; missing or null reads as "".
struct LoginModel final
{
    QString userId;
    QString phone;
    QString name;
    QString accessToken;
    QString refreshToken;

    // A "user" that is not an object leaves the three user values empty.
    static LoginModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LoginModel &) const = default;
};

}  // namespace vorna
