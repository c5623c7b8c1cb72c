/*
 * Ties each content administration route to a function that builds its page. Each build creates a
 * new cubit, starts its loading and moves it into the page, so pages share no state and opening
 * one again loads afresh. Pages without an argument go through one template; the list and edit
 * pages need a content type first.
 */
#include "admin_content_routes.h"

#include "presentation/cubit/admin_content_cubits.h"
#include "presentation/cubit/admin_engagement_cubits.h"
#include "presentation/views/admin_ads_page.h"
#include "presentation/views/admin_content_edit_page.h"
#include "presentation/views/admin_content_hub_page.h"
#include "presentation/views/admin_content_list_page.h"
#include "presentation/views/admin_email_campaigns_page.h"
#include "presentation/views/admin_legal_acceptances_page.h"
#include "presentation/views/admin_reward_videos_page.h"

#include "features/admin_content/api/admin_content_routes.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

namespace {

// A page over a holder of its own that starts loading at once.
template <typename Page, typename Cubit> QWidget *loadingPage(QWidget *parent)
{
    auto cubit = std::make_unique<Cubit>();
    // Loading starts before the page exists, so a page must read the cubit's current state when
    // built and not count on seeing the first change.
    cubit->load();
    return new Page(std::move(cubit), parent);
}

std::unique_ptr<AdminContentEntriesCubit> loadingEntries(const QString &type)
{
    auto cubit = std::make_unique<AdminContentEntriesCubit>(type);
    cubit->load();
    return cubit;
}

}  // namespace

void addAdminContentRoutes(RouteTable &routes)
{
    routes.add(kAdminContentHubRoute, loadingPage<AdminContentHubPage, AdminContentHubCubit>);
    routes.add(kAdminLegalAcceptancesRoute,
               loadingPage<AdminLegalAcceptancesPage, AdminLegalAcceptancesCubit>);
    routes.add(kAdminAdsRoute, loadingPage<AdminAdsPage, AdminAdsCubit>);
    routes.add(kAdminEmailCampaignsRoute,
               loadingPage<AdminEmailCampaignsPage, AdminEmailCampaignsCubit>);
    routes.add(kAdminRewardVideosRoute, loadingPage<AdminRewardVideosPage, AdminRewardVideosCubit>);
    routes.add(kAdminContentListRoute, [](const QString &type, QWidget *parent) {
        return new AdminContentListPage(loadingEntries(type), parent);
    });
    // The reference names one entry, but the cubit loads all entries of its type, separately from
    // the list page's own.
    routes.add(kAdminContentEditRoute, [](const AdminContentEntryRef &entry, QWidget *parent) {
        return new AdminContentEditPage(entry, loadingEntries(entry.type), parent);
    });
}

void registerAdminContentFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addAdminContentRoutes);
}

}  // namespace vorna
