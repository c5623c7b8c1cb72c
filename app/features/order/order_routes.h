#pragma once

#include <memory>

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

class QWidget;

namespace vorna {

struct ShellOrders;
class FeatureRegistry;

// The dealer details page for a dealer with the refresh its pull runs, as a child of parent,
// for the host that answers "/MerchantDetailPage".
QWidget *makeMerchantDetailView(const DealerSummary &dealer, VornaRefreshIndicator::Refresh refresh,
                                QWidget *parent);

// The order holders of the signed-in user, the dealer card's and the order detail's openers.
void registerOrderFeature(FeatureRegistry &registry);

// The shells' view of the signed-in user's order list above root.
std::unique_ptr<ShellOrders> makeShellOrders(QWidget *root);

}  // namespace vorna
