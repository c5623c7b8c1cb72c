#pragma once

#include "presentation/business_details_page.h"

namespace vorna {

class RouteTable;

// "/MerchantDetailPage" with a DealerSummary as the extra: the business-details host shows
// that dealer's card, which merchantView builds (the root joins the order feature's page).
void addBusinessDetailsRoutes(RouteTable &routes, BusinessDetailsPage::MerchantView merchantView);

}  // namespace vorna
