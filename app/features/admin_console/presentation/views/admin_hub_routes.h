#pragma once

// The admin pages the hub and the dashboard open that other features build: their paths,
// offered only once the route table holds them.

namespace vorna::admin_paths {

inline constexpr const char *kDealersList = "/AdminDealersListPage";
inline constexpr const char *kCustomers = "/AdminCustomersPage";
inline constexpr const char *kNotificationTypes = "/AdminNotificationTypesPage";
inline constexpr const char *kClaims = "/AdminClaimsPage";
inline constexpr const char *kLoyalty = "/AdminLoyaltyPage";
inline constexpr const char *kSupport = "/AdminSupportPage";
inline constexpr const char *kSystemHealth = "/AdminSystemHealthPage";
inline constexpr const char *kJobs = "/AdminJobsPage";
inline constexpr const char *kConfig = "/AdminConfigPage";
inline constexpr const char *kEmailCampaigns = "/AdminEmailCampaignsPage";
inline constexpr const char *kAds = "/AdminAdsPage";
inline constexpr const char *kInvoices = "/AdminInvoicesPage";
inline constexpr const char *kBrands = "/AdminBrandsPage";
inline constexpr const char *kNocRates = "/AdminNocRatesPage";
inline constexpr const char *kTierRules = "/AdminTierRulesPage";
inline constexpr const char *kRewardVideos = "/AdminRewardVideosPage";
inline constexpr const char *kOAuthClients = "/AdminOAuthClientsPage";
inline constexpr const char *kContentHub = "/AdminContentHubPage";

}  // namespace vorna::admin_paths
