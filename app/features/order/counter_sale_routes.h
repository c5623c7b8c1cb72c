#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The dealer's sale pages: "/InsuranceDocumentCapturePage" (extra:
// InsuranceDocumentCaptureArgs; closes with the document id as a QString) and the till
// "/CounterSalePage" (extra: the walk-in code as a QString, or none) and the walk-in code
// scan "/WalkInScanPage".
void addCounterSaleRoutes(RouteTable &routes);

// The sale pages and the insurance document of the sale in progress.
void registerCounterSaleFeature(FeatureRegistry &registry);

}  // namespace vorna
