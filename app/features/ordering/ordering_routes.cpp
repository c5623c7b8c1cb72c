#include "ordering_routes.h"

#include "core/feature/feature_registry.h"
#include "features/ordering/presentation/cubit/brand_cubit.h"
#include "features/ordering/presentation/cubit/easy_order_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"

#include "features/ordering/presentation/compose/customer_orderb_page.h"
#include "features/ordering/presentation/easy/easy_order_page.h"
#include "features/ordering/presentation/payment/payment_page.h"
#include "features/ordering/presentation/placed/order_success_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addOrderingRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/CustomerOrderbPage"), [](const RouteState &state, QWidget *parent) {
        return withExtra<CoverageModel>(
            state, parent, [&state, parent](const CoverageModel &coverage) {
                const bool exchange =
                    state.query.queryItemValue(QStringLiteral("exchange")) == u"true";
                return new CustomerOrderbPage(
                    exchange, coverage,
                    state.query.queryItemValue(QStringLiteral("location"), QUrl::FullyDecoded),
                    state.query.queryItemValue(QStringLiteral("locationRaw"), QUrl::FullyDecoded),
                    parent);
            });
    });
    routes.add(QStringLiteral("/EasyOrderPage"), [](const RouteState &state, QWidget *parent) {
        return withExtra<CoverageModel>(
            state, parent, [&state, parent](const CoverageModel &coverage) {
                return new EasyOrderPage(
                    coverage,
                    state.query.queryItemValue(QStringLiteral("location"), QUrl::FullyDecoded),
                    state.query.queryItemValue(QStringLiteral("locationRaw"), QUrl::FullyDecoded),
                    parent);
            });
    });
    routes.add(QStringLiteral("/PaymentPage"), [](const RouteState &state, QWidget *parent) {
        return withExtra<OrderDraftModel>(state, parent, [parent](const OrderDraftModel &draft) {
            return new PaymentPage(draft, parent);
        });
    });
    routes.add(QStringLiteral("/OrderSuccessPage"), [](const RouteState &state, QWidget *parent) {
        std::optional<OrderV2Model> order;
        if (const auto *placed = std::any_cast<OrderV2Model>(&state.extra))
            order = *placed;
        return new OrderSuccessPage(std::move(order), parent);
    });
}

void registerOrderingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addOrderingRoutes);
    registry.provideForSession<BrandCubit>();
    registry.provideForSession<OrderCreateCubit>();
    registry.provideForSession<EasyOrderCubit>();
}

}  // namespace vorna
