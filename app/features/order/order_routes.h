#pragma once

namespace vorna {

class RouteTable;

// The customer's order pages: "/MyOrdersPage" and, each with its order as the extra,
// "/OrderDetailPage", "/InvoicePage" and "/LiveTrackingPage"; the composer
// "/CustomerOrderbPage?exchange=…&location=…&locationRaw=…" with the coverage as the extra.
void addOrderRoutes(RouteTable &routes);

}  // namespace vorna
