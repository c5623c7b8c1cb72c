#pragma once

namespace vorna {

class RouteTable;

// The dealer's sale pages: "/InsuranceDocumentCapturePage" (extra:
// InsuranceDocumentCaptureArgs; closes with the document id as a QString).
void addCounterSaleRoutes(RouteTable &routes);

}  // namespace vorna
