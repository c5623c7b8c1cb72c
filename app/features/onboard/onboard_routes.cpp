/*
 * Registers the onboarding page; the builder keeps its own copy of the gate, so pages opened after
 * this call returns still get it.
 */
#include "onboard_routes.h"

#include "features/onboard/presentation/onboarding_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addOnboardRoutes(RouteTable &routes, LegalGate legalGate)
{
    routes.add(kOnboardingRoute,
               [legalGate](const std::optional<OnboardingArgs> &args, QWidget *parent) {
                   return new OnboardingPage(args.value_or(OnboardingArgs{}), legalGate, parent);
               });
}

}  // namespace vorna
