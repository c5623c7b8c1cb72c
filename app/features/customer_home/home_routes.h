#pragma once

#include <memory>

namespace vorna {

struct ShellCustomerHome;
class FeatureRegistry;

class RouteTable;

// The customer's home "/CustomerOrderPage" (the first tab of the customer's shell) and the
// "/ComingSoonPage" it opens for the shop, with its ComingSoonPage::Args as the extra.
void addHomeRoutes(RouteTable &routes);

// The feature's routes.
void registerHomeFeature(FeatureRegistry &registry);

// Runs the refresh of the customer's home page that registered last.
std::unique_ptr<ShellCustomerHome> makeShellCustomerHome();

}  // namespace vorna
