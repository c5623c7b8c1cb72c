/*
 * Registers two routes that open the same page, one with a dealer passed in and one without; each
 * factory keeps its own copy of merchantView.
 */
#include "business_details_routes.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addBusinessDetailsRoutes(RouteTable &routes, BusinessDetailsPage::MerchantView merchantView)
{
    routes.add(kMerchantDetailRoute, [merchantView](const DealerSummary &dealer, QWidget *parent) {
        return new BusinessDetailsPage(dealer, merchantView, parent);
    });
    routes.add(kBusinessDetailsRoute, [merchantView](QWidget *parent) {
        return new BusinessDetailsPage(std::nullopt, merchantView, parent);
    });
}

}  // namespace vorna
