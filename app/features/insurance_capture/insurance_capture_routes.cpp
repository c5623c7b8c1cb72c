#include "insurance_capture_routes.h"

#include "core/feature/feature_registry.h"
#include "features/insurance_capture/presentation/insurance_document_capture_page.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addInsuranceCaptureRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/InsuranceDocumentCapturePage"),
               [](const RouteState &state, QWidget *parent) {
                   return withExtra<InsuranceDocumentCaptureArgs>(
                       state, parent, [parent](const InsuranceDocumentCaptureArgs &args) {
                           return new InsuranceDocumentCapturePage(args, parent);
                       });
               });
}

void registerInsuranceCaptureFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addInsuranceCaptureRoutes);
    registry.provideForSession<InsuranceDocumentCubit>();
}

}  // namespace vorna
