#pragma once

#include "app_version_update_model.h"
#include "features/app_version/api/more_tile_layout.h"
#include "social_links_model.h"
#include "support_contact_model.h"

namespace vorna {

// The platform's public configuration ("/platform-config/public"): maintenance, versions,
// support contacts, social links, the More page's layout and the survey link.
struct PlatformShellConfigModel final
{
    AppVersionUpdateModel appVersion{};
    bool maintenanceMode = false;
    SupportContactModel support{};
    SocialLinksModel socialLinks{};
    MoreTileLayout moreTileLayout{};
    QString surveyUrl{};
    QString surveyTitle{};

    // None, the whole document unavailable, when an object or a boolean or a text of the
    // document holds another type; the links, the survey's values and the layout never fail.
    static std::optional<PlatformShellConfigModel> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const PlatformShellConfigModel &) const = default;
};

}  // namespace vorna
