/*
 * Takes the user from a notification to the page it concerns. openNotification first checks the
 * role, then reads the tap from the target's catalogue row, and the tap decides between pushing a
 * route, switching the shell's tab and showing a snack. Orders and support threads carry optional
 * ids, so each has a more general page to fall back on. Work that outlasts the call holds its
 * widget or navigator through a QPointer, which turns null if the object is destroyed meanwhile.
 */
#include "notification_opener.h"

#include "opener_identity.h"
#include "order_detail_opener.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QPointer>

namespace vorna {

namespace {

QCoro::Task<void> pushAndForget(QPointer<VornaNavigator> navigator, RouteRequest request)
{
    const Owner owner(navigator.data());
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

// Tries the detail page first and uses the list when there is no id, no registered opener, no
// function in it, or when the opener reports false.
QCoro::Task<void> openOrderFrom(QPointer<QWidget> context, std::optional<QString> orderId,
                                std::optional<NotificationAudience> audience)
{
    const Owner owner(context.data());
    const OrderDetailOpener *detail = ProviderScope::find<OrderDetailOpener>(context);
    if (orderId && detail && detail->open) {
        const bool opened = co_await owner.call(detail->open(context, *orderId));
        if (opened)
            co_return;
    }
    // An empty audience doesn't equal customer, so an order without a known audience goes to tab
    // 1.
    if (audience == NotificationAudience::customer)
        pushRoute(context, kMyOrdersRoute);
    else
        goToNavTab(context, 1);
}

}  // namespace

void pushRoute(QWidget *context, RouteRequest request)
{
    QPointer<VornaNavigator> navigator = VornaNavigator::of(context);
    if (navigator)
        launch(pushAndForget(navigator, std::move(request)));
}

// False only when an audience is known, which is what lets openNotification dereference it for the
// snack.
bool canOpenInCurrentRole(const QWidget *context, const NotificationTarget &target)
{
    const std::optional<NotificationAudience> audience = target.effectiveAudience();
    return !audience || target.opensInAnyRole() || *audience == currentAudience(context);
}

void showSwitchRoleSnack(QWidget *context, NotificationAudience audience)
{
    const QString role = notification_audience::label(context, audience);
    // The action may be pressed after the widget is gone, so the lambda holds a QPointer and
    // checks it first.
    QPointer<QWidget> from = context;
    showSnack(context, l10n::notifSwitchRoleMsg(context, role), SnackType::info,
              {.actionLabel = l10n::switchRoleTile(context), .actionOnPressed = [from] {
                   if (from)
                       openSwitchRoleFrom(from);
               }});
}

void goToNavTab(QWidget *context, int index)
{
    VornaNavigator *navigator = VornaNavigator::rootOf(context);
    if (!navigator)
        return;
    // The pop comes before go, so the page on top is closed before the shell is shown; index 2
    // yields "?initialTab=2".
    if (navigator->canPop())
        navigator->pop();
    navigator->go(kNavBottomRoute.path() + QStringLiteral("?initialTab=") + QString::number(index));
}

std::optional<SupportThreadChoice> supportThreadPageFor(const NotificationTarget &target)
{
    if (!target.supportThreadId)
        return std::nullopt;
    // An absent thread kind also differs from "merchant_admin", so a "SupportReply" with just a
    // thread id gets the customer page. A "StaffMessage" is a dealer's conversation whatever its
    // kind, and needs dealerId.
    if (target.supportThreadKind != QLatin1String("merchant_admin") &&
        target.notificationType != QLatin1String("CustomerMessageToMerchant") &&
        target.notificationType != QLatin1String("StaffMessage"))
        return SupportThreadChoice{.page = SupportThreadChoice::Page::customer,
                                   .threadId = *target.supportThreadId,
                                   .dealerId = {},
                                   .title = {}};
    if (target.dealerId)
        return SupportThreadChoice{.page = SupportThreadChoice::Page::business,
                                   .threadId = *target.supportThreadId,
                                   .dealerId = *target.dealerId,
                                   .title = {}};
    return std::nullopt;
}

// Not a coroutine itself: it converts the raw pointer to the QPointer that openOrderFrom keeps
// while it waits.
QCoro::Task<void> openOrderById(QWidget *context, std::optional<QString> orderId,
                                std::optional<NotificationAudience> audience)
{
    return openOrderFrom(context, std::move(orderId), audience);
}

QCoro::Task<void> openNotification(QWidget *context, NotificationTarget target)
{
    const std::optional<NotificationAudience> audience = target.effectiveAudience();
    if (!canOpenInCurrentRole(context, target)) {
        showSwitchRoleSnack(context, *audience);
        co_return;
    }
    const std::optional<NotificationCatalogRow> kind = target.kind();
    // A target without a catalogue row is treated as none, so the user gets the "no action" snack
    // instead of silence.
    switch (kind ? kind->tap : NotificationTap::none) {
    case NotificationTap::order: {
        // Never fails: a read that fails falls back to the list.
        QCoro::Task<void> opening = openOrderById(context, target.orderId, audience);
        // Nothing after this wait uses context, which is a raw pointer and may have been destroyed
        // by then.
        co_await opening;
        break;
    }
    case NotificationTap::claim:
        if (target.claimId)
            pushRoute(context, {kClaimTrackerRoute, *target.claimId});
        else
            pushRoute(context, kInsuranceRoute);
        break;
    case NotificationTap::businessClaims:
        pushRoute(context, kBusinessClaimsRoute);
        break;
    case NotificationTap::supportThread:
        // Without a usable thread the support overview opens instead, chosen by audience: a
        // "StaffMessage" lacking dealerId and meant for a non-customer role lands on
        // kBusinessSupportRoute.
        if (const std::optional<SupportThreadChoice> page = supportThreadPageFor(target))
            pushRoute(context, page->page == SupportThreadChoice::Page::customer
                                   ? RouteRequest(kSupportThreadRoute, *page)
                                   : RouteRequest(kBusinessSupportThreadRoute, *page));
        else
            pushRoute(context, audience == NotificationAudience::customer
                                   ? RouteRequest(kSupportRoute)
                                   : RouteRequest(kBusinessSupportRoute));
        break;
    case NotificationTap::adminSupport:
        pushRoute(context, kAdminSupportRoute);
        break;
    case NotificationTap::stock:
        goToNavTab(context, 2);
        break;
    case NotificationTap::customers:
        pushRoute(context, kCustomersRoute);
        break;
    case NotificationTap::credit:
        pushRoute(context, kMyCreditListRoute);
        break;
    case NotificationTap::employer:
        refreshIdentity(context);
        pushRoute(context, kEmployerInfoRoute);
        break;
    case NotificationTap::staff:
        pushRoute(context, kStaffRoute);
        break;
    case NotificationTap::home:
        refreshIdentity(context);
        goToNavTab(context, 0);
        break;
    case NotificationTap::nocPrices:
        pushRoute(context, kNocPriceByLocationRoute);
        break;
    case NotificationTap::demandHotspots:
        pushRoute(context, kAdminDemandHotspotsRoute);
        break;
    case NotificationTap::coverageQueue:
        pushRoute(context, kAdminCoverageQueueRoute);
        break;
    case NotificationTap::systemHealth:
        pushRoute(context, kAdminSystemHealthRoute);
        break;
    case NotificationTap::none:
        showSnack(context, l10n::noAction(context), SnackType::info);
        break;
    }
}

}  // namespace vorna
