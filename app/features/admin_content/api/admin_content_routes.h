#pragma once

#include "core/navigation/core_routes.h"

#include "core/navigation/route.h"

#include <QString>

// What the platform publishes and sends: content documents, advertisements, e-mail
// campaigns, reward videos, and who accepted the legal documents.

namespace vorna {

// The entry of a content type to edit.
struct AdminContentEntryRef final
{
    QString type;
    QString entryId;
};

inline constexpr Route<> kAdminContentHubRoute{"/AdminContentHubPage"};
// The entries of one content type (its key).
inline constexpr Route<QString> kAdminContentListRoute{"/AdminContentListPage"};
inline constexpr Route<AdminContentEntryRef> kAdminContentEditRoute{"/AdminContentEditPage"};
inline constexpr Route<> kAdminAdsRoute{"/AdminAdsPage"};
inline constexpr Route<> kAdminEmailCampaignsRoute{"/AdminEmailCampaignsPage"};
inline constexpr Route<> kAdminRewardVideosRoute{"/AdminRewardVideosPage"};

}  // namespace vorna
