/*
 * Reads the token and the code strictly as JSON strings, without converting other types.
 */
#include "delivery_credential.h"

#include "core/network/json_read.h"

namespace vorna {

DeliveryCredential DeliveryCredential::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json *token = json_read::member(map, "token");
    if (!token || !token->is_string())
        throw ModelFormatError("token");
    const nlohmann::ordered_json *code = json_read::member(map, "code");
    // Absent and null pass this check and end as an empty code; a number such as 1234 throws
    // instead of becoming text.
    if (code && !code->is_null() && !code->is_string())
        throw ModelFormatError("code");
    return {.token = QString::fromStdString(token->get<std::string>()),
            .code = code && code->is_string() ? QString::fromStdString(code->get<std::string>())
                                              : QString()};
}

}  // namespace vorna
