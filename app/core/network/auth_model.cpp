/*
 * Turns a parsed JSON object into a token pair, checking presence and type before each get, so a
 * value of the wrong type gives no model instead of throwing.
 */
#include "auth_model.h"

#include <nlohmann/json.hpp>

namespace vorna {

std::optional<AuthModel> AuthModel::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const auto auth = map.find("authToken");
    const auto ref = map.find("refToken");
    if (auth == map.end() || ref == map.end() || !auth->is_string() || !ref->is_string())
        return std::nullopt;
    return AuthModel{QString::fromStdString(auth->get<std::string>()),
                     QString::fromStdString(ref->get<std::string>())};
}

}  // namespace vorna
