#pragma once

#include "features/history/data/models/legacy_order.h"

#include "core/navigation/route.h"

namespace vorna {

class FeatureRegistry;
class RouteTable;

// The preview of a legacy order's receipt; closes with nothing.
inline constexpr Route<Order> kOrderReceiptRoute{"/OrderReceiptPage"};

void addHistoryRoutes(RouteTable &routes);
void registerHistoryFeature(FeatureRegistry &registry);

}  // namespace vorna
