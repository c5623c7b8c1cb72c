#pragma once

#include "features/setting/api/address_state.h"

#include <functional>

class QWidget;

namespace vorna {

class RouteTable;

// "/PartnerWithVornaPage" (no arguments). currentAddress reads the current delivery address
// for the page's form, which the root widget's address holder keeps.
void addPartnerRoutes(RouteTable &routes,
                      std::function<AddressState(const QWidget *context)> currentAddress);

}  // namespace vorna
