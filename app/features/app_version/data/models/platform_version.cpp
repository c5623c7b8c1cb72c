/*
 * Holds the strict readers that the configuration models share, and the version entry built on
 * them. Missing and null are treated alike and give a default; a wrong type gives none, which the
 * models pass upward until the whole document fails.
 */
#include "platform_version.h"

namespace vorna {

std::optional<QString> strictText(const nlohmann::ordered_json &object, const char *key,
                                  const QString &fallback)
{
    const auto value = object.find(key);
    if (value == object.end() || value->is_null())
        return fallback;
    if (!value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<nlohmann::ordered_json> strictObject(const nlohmann::ordered_json &object,
                                                   const char *key)
{
    const auto value = object.find(key);
    if (value == object.end() || value->is_null())
        return nlohmann::ordered_json::object();
    if (!value->is_object())
        return std::nullopt;
    // Returned as a copy, so the result does not depend on the lifetime of the source document.
    return *value;
}

std::optional<PlatformVersion> PlatformVersion::fromJson(const nlohmann::ordered_json &json)
{
    PlatformVersion parsed;
    // The fallback is the member's own default, so a missing version reads as 0.0.0.
    const std::optional<QString> version = strictText(json, "version", parsed.version);
    const std::optional<QString> storeUrl = strictText(json, "storeUrl", QString());
    if (!version || !storeUrl)
        return std::nullopt;
    parsed.version = *version;
    parsed.storeUrl = *storeUrl;
    // Not read through strictText(): its fallback would hide that the key is missing, and the
    // checker forces an update only when minVersion is present.
    const auto minVersion = json.find("minVersion");
    if (minVersion != json.end() && !minVersion->is_null()) {
        if (!minVersion->is_string())
            return std::nullopt;
        parsed.minVersion = QString::fromStdString(minVersion->get<std::string>());
    }
    return parsed;
}

}  // namespace vorna
