/*
 * Ties each customer insurance route to a function that builds its page, and offers the whole set
 * to the feature registry. A builder receives the route's argument and the parent widget; the home
 * and the tracker get a new cubit each time, while the filing pages work on the draft they are
 * handed.
 */
#include "insurance_routes.h"

#include "presentation/claim_tracker_cubit.h"
#include "presentation/filing/claim_checklist_page.h"
#include "presentation/filing/claim_distributor_page.h"
#include "presentation/filing/claim_proof_page.h"
#include "presentation/filing/claim_submit_cubit.h"
#include "presentation/claim_tracker_page.h"
#include "presentation/insurance_cubit.h"
#include "presentation/insurance_page.h"

#include "features/insurance/api/insurance_routes.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addInsuranceRoutes(RouteTable &routes)
{
    // The order id is optional, so the home can open with or without one.
    routes.add(kInsuranceRoute, [](const std::optional<QString> &orderId, QWidget *parent) {
        return new InsurancePage(orderId, std::make_unique<InsuranceCubit>(), parent);
    });
    routes.add(kClaimTrackerRoute, [](const QString &claimId, QWidget *parent) {
        return new ClaimTrackerPage(std::make_unique<ClaimTrackerCubit>(claimId), parent);
    });
    routes.add(kClaimChecklistRoute, [](const SharedClaimDraft &draft, QWidget *parent) {
        return new ClaimChecklistPage(draft, parent);
    });
    routes.add(kClaimProofRoute, [](const SharedClaimDraft &draft, QWidget *parent) {
        return new ClaimProofPage(draft, parent);
    });
    // This page does not make its submit cubit but reads it through the parent, so a
    // ClaimSubmitCubit has to be provided there before the route is opened.
    routes.add(kClaimDistributorRoute, [](const SharedClaimDraft &draft, QWidget *parent) {
        return new ClaimDistributorPage(draft, read<ClaimSubmitCubit>(parent), parent);
    });
}

void registerInsuranceFeature(FeatureRegistry &registry)
{
    // Hands over the function itself; the route table is supplied by its caller.
    registry.addRoutes(addInsuranceRoutes);
}

}  // namespace vorna
