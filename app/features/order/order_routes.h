#pragma once

namespace vorna {

class RouteTable;

// The customer's order pages: "/MyOrdersPage" and, each with its order as the extra,
// "/OrderDetailPage" and "/InvoicePage".
void addOrderRoutes(RouteTable &routes);

}  // namespace vorna
