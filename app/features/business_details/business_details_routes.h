#pragma once

#include "presentation/business_details_page.h"

namespace vorna {

class RouteTable;

// "/MerchantDetailPage" with a DealerSummary as the extra shows that dealer's card at once;
// "/BusinessDetailsPage" loads the dealer that serves the user. merchantView builds the card
// (the root joins the order feature's page).
void addBusinessDetailsRoutes(RouteTable &routes, BusinessDetailsPage::MerchantView merchantView);

}  // namespace vorna
