#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The customer's ordering pages: the composer
// "/CustomerOrderbPage?exchange=…&location=…&locationRaw=…" and the easy order
// "/EasyOrderPage?location=…&locationRaw=…", each with the coverage as the extra, the payment
// "/PaymentPage" with the draft and "/OrderSuccessPage" with the placed order, if any.
void addOrderingRoutes(RouteTable &routes);

// The ordering pages, in the role pages' library; the holders are registerOrderingHolders'.
void registerOrderingFeature(FeatureRegistry &registry);

}  // namespace vorna
