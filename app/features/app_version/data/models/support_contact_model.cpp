/*
 * Reads the support contacts through strictText(): a missing or null one becomes empty, while one
 * of another type makes the result none, and with it the whole configuration document.
 */
#include "support_contact_model.h"

#include "platform_version.h"

namespace vorna {

std::optional<SupportContactModel> SupportContactModel::fromJson(const nlohmann::ordered_json &json)
{
    const std::optional<QString> phone = strictText(json, "phone", QString());
    const std::optional<QString> whatsapp = strictText(json, "whatsapp", QString());
    const std::optional<QString> email = strictText(json, "email", QString());
    if (!phone || !whatsapp || !email)
        return std::nullopt;
    return SupportContactModel{.phone = *phone, .whatsapp = *whatsapp, .email = *email};
}

}  // namespace vorna
