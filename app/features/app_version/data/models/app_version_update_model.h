#pragma once

#include "platform_version.h"

namespace vorna {

// The published versions per operating system; this desktop build reads "windows".
struct AppVersionUpdateModel final
{
    PlatformVersion android{};
    PlatformVersion ios{};
    PlatformVersion macos{};
    PlatformVersion windows{};

    // None when a platform's value is not an object or one of its entries fails.
    static std::optional<AppVersionUpdateModel> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const AppVersionUpdateModel &) const = default;
};

}  // namespace vorna
