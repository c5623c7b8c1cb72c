#pragma once

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

class QWidget;

namespace vorna {

class FeatureRegistry;

class RouteTable;

// The customer's order pages: "/MyOrdersPage" and, each with its order as the extra,
// "/OrderDetailPage", "/InvoicePage" and "/LiveTrackingPage".
void addOrderRoutes(RouteTable &routes);

// The dealer details page for a dealer with the refresh its pull runs, as a child of parent,
// for the host that answers "/MerchantDetailPage".
QWidget *makeMerchantDetailView(const DealerSummary &dealer, VornaRefreshIndicator::Refresh refresh,
                                QWidget *parent);

// The customer's order pages and the order holders of the signed-in user.
void registerOrderFeature(FeatureRegistry &registry);

}  // namespace vorna
