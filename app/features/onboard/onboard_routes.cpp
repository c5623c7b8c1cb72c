#include "onboard_routes.h"

#include "features/onboard/presentation/onboarding_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addOnboardRoutes(RouteTable &routes, LegalGate legalGate)
{
    routes.add(QStringLiteral("/OnboardingPage"),
               [legalGate](const RouteState &state, QWidget *parent) {
                   return new OnboardingPage(state.extraOr<OnboardingArgs>({}), legalGate, parent);
               });
}

}  // namespace vorna
