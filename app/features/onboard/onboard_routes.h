#pragma once

#include "features/onboard/domain/legal_gate.h"

namespace vorna {

class RouteTable;

// "/OnboardingPage": its OnboardingArgs, or the customer's first-run slides without one.
// legalGate runs at the end of a role switch; null lets the user on.
void addOnboardRoutes(RouteTable &routes, LegalGate legalGate = {});

}  // namespace vorna
