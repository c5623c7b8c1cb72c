#pragma once

namespace vorna {

class RouteTable;

// The dealer's sale pages: "/InsuranceDocumentCapturePage" (extra:
// InsuranceDocumentCaptureArgs; closes with the document id as a QString) and the till
// "/CounterSalePage" (extra: the walk-in code as a QString, or none).
void addCounterSaleRoutes(RouteTable &routes);

}  // namespace vorna
