/*
 * Ties the capture page to the app: one function maps the route to a page factory, the other hands
 * that function to the registry together with the cubit that the page reads in its constructor.
 */
#include "insurance_capture_routes.h"

#include "core/feature/feature_registry.h"
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "core/navigation/route_table.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"

namespace vorna {

void addInsuranceCaptureRoutes(RouteTable &routes)
{
    routes.add(kInsuranceDocumentCaptureRoute,
               [](const InsuranceDocumentCaptureArgs &args, QWidget *parent) {
                   return new InsuranceDocumentCapturePage(args, parent);
               });
}

void registerInsuranceCaptureFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addInsuranceCaptureRoutes);
    registry.provideForSession<InsuranceDocumentCubit>();
}

}  // namespace vorna
