#pragma once

#include "data/models/vorna_invoice_model.h"

#include "core/navigation/route.h"

namespace vorna {

class FeatureRegistry;
class RouteTable;

// One invoice, opened from the invoices page.
inline constexpr Route<VornaInvoiceModel> kVornaInvoiceRoute{"/VornaInvoicePage"};

// The dealer's home tab "/BusinessPage", its other items "/ProductsPage" and its analytics
// "/DealerAnalyticsPage", each with its holders made for the dealer of the active membership.
void addBusinessRoutes(RouteTable &routes);
void registerBusinessFeature(FeatureRegistry &registry);

}  // namespace vorna
