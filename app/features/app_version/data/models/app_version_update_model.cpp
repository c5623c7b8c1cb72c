/*
 * Fills the four platform entries from one object by walking a table of keys and target members.
 * The first entry that fails drops the whole result, so a bad "android" entry also leaves Windows
 * without version data.
 */
#include "app_version_update_model.h"

namespace vorna {

std::optional<AppVersionUpdateModel>
AppVersionUpdateModel::fromJson(const nlohmann::ordered_json &json)
{
    AppVersionUpdateModel parsed;
    // The pointers lead into parsed, which must stay in place until the loop ends.
    const std::pair<const char *, PlatformVersion *> platforms[] = {
        {"android", &parsed.android},
        {"ios", &parsed.ios},
        {"macos", &parsed.macos},
        {"windows", &parsed.windows},
    };
    for (const auto &[key, target] : platforms) {
        const std::optional<nlohmann::ordered_json> object = strictObject(json, key);
        if (!object)
            return std::nullopt;
        std::optional<PlatformVersion> version = PlatformVersion::fromJson(*object);
        if (!version)
            return std::nullopt;
        *target = std::move(*version);
    }
    return parsed;
}

}  // namespace vorna
