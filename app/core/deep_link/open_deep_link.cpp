/*
 * Carries out a parsed link on the user interface: it pushes a route, switches to a tab or opens
 * an order, by the kind of link. openDeepLinkOnRoot picks the widget to act from and starts
 * openDeepLink, which checks the role for pages, reorders, referrals and claims. Order links skip
 * that check and pass the current audience on to openOrderById.
 */
#include "open_deep_link.h"

#include "pending_easy_order.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/notification_opener.h"
#include "core/notifications/opener_identity.h"
#include "core/widget/coach_tour/coach_tour.h"

#include <optional>

namespace vorna {

namespace {

// Whether the active role may open what is meant for audience; else the switch snack.
bool inRoleFor(QWidget *context, std::optional<NotificationAudience> audience)
{
    // A link with no audience is open to both roles, so the current role is not even looked up.
    if (!audience || *audience == currentAudience(context))
        return true;
    showSwitchRoleSnack(context, *audience);
    return false;
}

}  // namespace

// The link is taken by value because the pointers from as() point into it and must stay valid
// while the coroutine waits.
QCoro::Task<void> openDeepLink(QWidget *context, DeepLink link)
{
    if (link.is<HomeLink>())
        co_return;
    hideCoachTour();
    if (const PageLink *page = link.as<PageLink>()) {
        if (inRoleFor(context, page->audience()))
            pushRoute(context, RouteRequest(page->path));
    } else if (link.is<OrdersLink>()) {
        // No order id is given here, unlike the OrderLink branch below.
        QCoro::Task<void> opening = openOrderById(context, std::nullopt, currentAudience(context));
        co_await opening;
    } else if (link.is<ReorderLink>()) {
        if (inRoleFor(context, NotificationAudience::customer)) {
            // Set before the tab switch, so that a home page shown by the switch already finds the
            // flag raised.
            pendingEasyOrder().setValue(true);
            goToNavTab(context, 0);
        }
    } else if (link.is<InviteLink>()) {
        refreshIdentity(context);
        goToNavTab(context, 0);
    } else if (const ReferralLink *referral = link.as<ReferralLink>()) {
        if (inRoleFor(context, NotificationAudience::customer))
            pushRoute(context, {kLoyaltyRoute, referral->code});
    } else if (const ClaimLink *claim = link.as<ClaimLink>()) {
        if (inRoleFor(context, NotificationAudience::customer))
            pushRoute(context, {kClaimTrackerRoute, claim->claimId});
    } else if (const OrderLink *order = link.as<OrderLink>()) {
        QCoro::Task<void> opening =
            openOrderById(context, order->orderId, currentAudience(context));
        co_await opening;
    }
}

void openDeepLinkOnRoot(const DeepLink &link)
{
    auto *navigator = appNavigator().currentState<VornaNavigator>();
    if (!navigator)
        return;
    // With no current page, the navigator itself serves as the context.
    QWidget *page = navigator->currentPage();
    launch(openDeepLink(page ? page : navigator, link));
}

}  // namespace vorna
