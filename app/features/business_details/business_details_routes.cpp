#include "business_details_routes.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addBusinessDetailsRoutes(RouteTable &routes, BusinessDetailsPage::MerchantView merchantView)
{
    routes.add(QStringLiteral("/MerchantDetailPage"),
               [merchantView](const RouteState &state, QWidget *parent) {
                   return withExtra<DealerSummary>(
                       state, parent, [parent, &merchantView](const DealerSummary &dealer) {
                           return new BusinessDetailsPage(dealer, merchantView, parent);
                       });
               });
}

}  // namespace vorna
