/*
 * Connects the order feature to the rest of the app: it registers the session's order cubits and
 * supplies app-wide openers and hooks through which other code reaches order pages and the order
 * list without naming their classes. The hooks hold no order data; they look up the session's list
 * cubit each time they are used.
 */
#include "order_routes.h"

#include "features/order/api/open_order_route.h"
#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_cubit.h"
#include "features/order/api/order_list_cubit.h"
#include "features/order/api/order_v2_repository.h"
#include "features/order/presentation/cubit/request_location_cubit.h"
#include "features/order/presentation/views/merchant/merchant_detail_page.h"

#include "core/bloc/owner.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/merchant_detail_views.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "core/notifications/order_detail_opener.h"

namespace vorna {

namespace {

// What a notification or a link about one order opens: the order read fresh, then its
// detail page with the order as its argument.
QCoro::Task<bool> openOrderDetail(QWidget *context, QString orderId)
{
    const Owner owner(context);
    const OrderV2Repository repository = OrderV2Repository().ownedBy(owner);
    // A failed read ends in false with nothing opened; true means the route was requested with the
    // fresh order.
    auto order = co_await owner.attempt(repository.getById(std::move(orderId)));
    if (!order)
        co_return false;
    openOrderRoute(context, {kOrderDetailRoute, std::move(order).value()});
    co_return true;
}

}  // namespace

QWidget *makeMerchantDetailView(const DealerSummary &dealer, VornaRefreshIndicator::Refresh refresh,
                                QWidget *parent)
{
    // The empty braces are the action list: pages made this way carry no extra actions, unlike
    // those made through MerchantDetailViews below.
    return new MerchantDetailPage(dealer, {}, std::move(refresh), parent);
}

void registerOrderFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellOrders>(makeShellOrders);
    // Cubits are provided per session, so one user's orders are not kept for the next; the openers
    // and hooks are app-wide.
    registry.provideForSession<OrderListCubit>();
    registry.provideForSession<OrderActionCubit>();
    registry.provideForSession<OrderCubit>();
    registry.provideForSession<RequestLocationCubit>();
    registry.provideAppWide<MerchantDetailViews>([](QWidget *) {
        return std::make_unique<MerchantDetailViews>(MerchantDetailViews{
            .make = [](const DealerSummary &dealer, std::vector<QWidget *> actions,
                       std::function<QCoro::Task<void>()> refresh, QWidget *parent) -> QWidget * {
                return new MerchantDetailPage(dealer, std::move(actions), std::move(refresh),
                                              parent);
            }});
    });
    registry.provideAppWide<OrderDetailOpener>([](QWidget *) {
        return std::make_unique<OrderDetailOpener>(OrderDetailOpener{.open = openOrderDetail});
    });
}

// Each lambda captures root, which must outlive the returned hooks. Reading the cubit inside the
// lambda rather than once here matters because these hooks are app-wide and the cubit belongs to a
// session.
std::unique_ptr<ShellOrders> makeShellOrders(QWidget *root)
{
    return std::make_unique<ShellOrders>(ShellOrders{
        .load = [root] { read<OrderListCubit>(root).loadMine(); },
        .ongoingCount = [root] { return int(read<OrderListCubit>(root).state().ongoingCount); },
        .listen =
            [root](std::function<void()> listener) {
                // The listener gets no state, so it has to call ongoingCount for the new number.
                // What listen returns goes back to the caller.
                return read<OrderListCubit>(root).listen(
                    [listener = std::move(listener)](const OrderListState &) { listener(); });
            },
    });
}

}  // namespace vorna
