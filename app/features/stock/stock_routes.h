#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/MyStockPage" and the Stock tab "/StockLedgerPage", for the dealer of the provided
// StaffIdentity: pages of the role pages' library, whose routes the app declares.
void addStockRoutes(RouteTable &routes);

// The feature's routes.
void registerStockFeature(FeatureRegistry &registry);

}  // namespace vorna
