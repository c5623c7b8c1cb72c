#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The dealer's sale pages: the till "/CounterSalePage" (extra: the walk-in code as a QString,
// or none) and the walk-in code scan "/WalkInScanPage".
void addCounterSaleRoutes(RouteTable &routes);

// The sale pages.
void registerCounterSaleFeature(FeatureRegistry &registry);

}  // namespace vorna
