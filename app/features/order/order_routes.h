#pragma once

#include <memory>

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

class QWidget;

namespace vorna {

struct ShellOrders;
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

// The shells' view of the signed-in user's order list above root.
std::unique_ptr<ShellOrders> makeShellOrders(QWidget *root);

}  // namespace vorna
