#pragma once

#include "presentation/detail/admin_dealer_detail_page.h"

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The merchants' list (api/admin_dealers_routes.h), a page of the role pages' library.
void addAdminDealersListRoute(RouteTable &routes);
// One merchant's page; areaSection makes what stands under its service-area heading (none:
// whether an area is drawn).
void addAdminDealerDetailRoute(RouteTable &routes,
                               AdminDealerDetailPage::AreaSectionFactory areaSection = {});

// The service-area editor under the merchant page's heading, saving through its holder.
QWidget *makeServiceAreaSection(const AdminDealerModel &dealer, AdminDealerDetailCubit &cubit);

// The feature's routes.
void registerAdminDealersFeature(FeatureRegistry &registry);

}  // namespace vorna
