#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The insurance document capture "/InsuranceDocumentCapturePage" (extra:
// InsuranceDocumentCaptureArgs; closes with the document id as a QString).
void addInsuranceCaptureRoutes(RouteTable &routes);

// The capture page and the insurance document of the sale in progress.
void registerInsuranceCaptureFeature(FeatureRegistry &registry);

}  // namespace vorna
