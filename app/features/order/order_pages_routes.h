#pragma once

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The customer's order pages: "/MyOrdersPage" and, each with its order as the extra,
// "/OrderDetailPage", "/InvoicePage" and "/LiveTrackingPage"; in the role pages' library.
void addOrderRoutes(RouteTable &routes);
void registerOrderPagesFeature(FeatureRegistry &registry);

}  // namespace vorna
