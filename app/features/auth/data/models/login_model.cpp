/*
 * Reads a sign-in answer from two levels: the tokens from the top, the user's id, phone and name
 * from the nested "user" object.
 */
#include "login_model.h"

#include "core/network/json_read.h"

namespace vorna {

LoginModel LoginModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json &user = json_read::object(map, "user");
    return {.userId = json_read::text(user, "id"),
            .phone = json_read::text(user, "phone"),
            .name = json_read::text(user, "name"),
            .accessToken = json_read::text(map, "accessToken"),
            .refreshToken = json_read::text(map, "refreshToken")};
}

}  // namespace vorna
