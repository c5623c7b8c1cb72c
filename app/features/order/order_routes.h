#pragma once

namespace vorna {

class RouteTable;

// The customer's order pages: "/MyOrdersPage" and, each with its order as the extra,
// "/OrderDetailPage", "/InvoicePage" and "/LiveTrackingPage".
void addOrderRoutes(RouteTable &routes);

}  // namespace vorna
