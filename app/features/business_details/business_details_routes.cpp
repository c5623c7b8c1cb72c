#include "business_details_routes.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addBusinessDetailsRoutes(RouteTable &routes, BusinessDetailsPage::MerchantView merchantView)
{
    routes.add(kMerchantDetailRoute, [merchantView](const DealerSummary &dealer, QWidget *parent) {
        return new BusinessDetailsPage(dealer, merchantView, parent);
    });
}

}  // namespace vorna
