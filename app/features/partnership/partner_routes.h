#pragma once

#include "features/setting/api/address_state.h"

#include <functional>

class QWidget;

namespace vorna {

class FeatureRegistry;
class RouteTable;

// "/PartnerWithVornaPage" (no arguments). currentAddress reads the current delivery address
// for the page's form, which the root widget's address holder keeps.
void addPartnerRoutes(RouteTable &routes,
                      std::function<AddressState(const QWidget *context)> currentAddress);

// The page over the session's current address, in the role pages' library.
void registerPartnershipFeature(FeatureRegistry &registry);

}  // namespace vorna
