/*
 * Maps the four ordering routes to page factories. Each factory turns the route's extra, and for
 * the composer and the easy order also the query, into constructor arguments. The parent is passed
 * on as well, because the composer page finds its cubits through it.
 */
#include "ordering_routes.h"

#include "core/feature/feature_registry.h"

#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/easy/easy_order_page.h"
#include "features/ordering/presentation/payment/payment_page.h"
#include "features/ordering/presentation/placed/order_success_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "features/ordering/api/ordering_routes.h"

namespace vorna {

void addOrderingRoutes(RouteTable &routes)
{
    routes.add(kCustomerOrderbRoute, [](const CoverageModel &coverage, const RouteState &state,
                                        QWidget *parent) {
        // Only the exact text "true" means an exchange; a missing parameter or "True" opens the
        // new-cylinder composer.
        const bool exchange = state.query.queryItemValue(QStringLiteral("exchange")) == u"true";
        // FullyDecoded turns every percent escape back into its character, so a comma sent as %2C
        // reaches the page as a comma, which it needs to split locationRaw into coordinates.
        return new CustomerOrderbPage(
            exchange, coverage,
            state.query.queryItemValue(QStringLiteral("location"), QUrl::FullyDecoded),
            state.query.queryItemValue(QStringLiteral("locationRaw"), QUrl::FullyDecoded), parent);
    });
    routes.add(kEasyOrderRoute, [](const CoverageModel &coverage, const RouteState &state,
                                   QWidget *parent) {
        return new EasyOrderPage(
            coverage, state.query.queryItemValue(QStringLiteral("location"), QUrl::FullyDecoded),
            state.query.queryItemValue(QStringLiteral("locationRaw"), QUrl::FullyDecoded), parent);
    });
    routes.add(kPaymentRoute, [](const OrderDraftModel &draft, QWidget *parent) {
        return new PaymentPage(draft, parent);
    });
    routes.add(kOrderSuccessRoute, [](const std::optional<OrderV2Model> &order, QWidget *parent) {
        return new OrderSuccessPage(order, parent);
    });
}

void registerOrderingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addOrderingRoutes);
}

}  // namespace vorna
