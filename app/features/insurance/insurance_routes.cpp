#include "insurance_routes.h"

#include "presentation/claim_tracker_cubit.h"
#include "presentation/claim_tracker_page.h"
#include "presentation/insurance_cubit.h"
#include "presentation/insurance_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addInsuranceRoutes(RouteTable &routes)
{
    routes.add(kInsuranceRoute, [](const std::optional<QString> &orderId, QWidget *parent) {
        return new InsurancePage(orderId, std::make_unique<InsuranceCubit>(), parent);
    });
    routes.add(kClaimTrackerRoute, [](const QString &claimId, QWidget *parent) {
        return new ClaimTrackerPage(std::make_unique<ClaimTrackerCubit>(claimId), parent);
    });
}

void registerInsuranceFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addInsuranceRoutes);
}

}  // namespace vorna
