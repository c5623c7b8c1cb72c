#include "notification_opener.h"

#include "opener_identity.h"
#include "order_detail_opener.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QPointer>

namespace vorna {

namespace {

const QString kOpenerSupportPage = QStringLiteral("/SupportPage");

QCoro::Task<void> pushAndForget(QPointer<VornaNavigator> navigator, QString location,
                                std::any extra)
{
    const Owner owner(navigator.data());
    co_await owner.call(navigator->push(std::move(location), std::move(extra)));
}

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
    if (audience == NotificationAudience::customer)
        pushRoute(context, QStringLiteral("/MyOrdersPage"));
    else
        goToNavTab(context, 1);
}

}  // namespace

void pushRoute(QWidget *context, const QString &location, std::any extra)
{
    QPointer<VornaNavigator> navigator = VornaNavigator::of(context);
    if (navigator)
        launch(pushAndForget(navigator, location, std::move(extra)));
}

bool canOpenInCurrentRole(const QWidget *context, const NotificationTarget &target)
{
    const std::optional<NotificationAudience> audience = target.effectiveAudience();
    return !audience || target.opensInAnyRole() || *audience == currentAudience(context);
}

void showSwitchRoleSnack(QWidget *context, NotificationAudience audience)
{
    const QString role = notification_audience::label(context, audience);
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
    if (navigator->canPop())
        navigator->pop();
    navigator->go(QStringLiteral("/NavBottom?initialTab=") + QString::number(index));
}

std::optional<SupportThreadChoice> supportThreadPageFor(const NotificationTarget &target)
{
    if (!target.supportThreadId)
        return std::nullopt;
    if (target.supportThreadKind != QLatin1String("merchant_admin") &&
        target.notificationType != QLatin1String("CustomerMessageToMerchant") &&
        target.notificationType != QLatin1String("StaffMessage"))
        return SupportThreadChoice{.page = SupportThreadChoice::Page::customer,
                                   .threadId = *target.supportThreadId,
                                   .dealerId = {}};
    if (target.dealerId)
        return SupportThreadChoice{.page = SupportThreadChoice::Page::business,
                                   .threadId = *target.supportThreadId,
                                   .dealerId = *target.dealerId};
    return std::nullopt;
}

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
    const std::optional<NotificationKind> kind = target.kind();
    switch (kind ? kind->tap : NotificationTap::none) {
    case NotificationTap::order: {
        // Never fails: a read that fails falls back to the list.
        QCoro::Task<void> opening = openOrderById(context, target.orderId, audience);
        co_await opening;
        break;
    }
    case NotificationTap::claim:
        if (target.claimId)
            pushRoute(context, QStringLiteral("/ClaimTrackerPage"), *target.claimId);
        else
            pushRoute(context, QStringLiteral("/InsurancePage"));
        break;
    case NotificationTap::businessClaims:
        pushRoute(context, QStringLiteral("/BusinessClaimsPage"));
        break;
    case NotificationTap::supportThread:
        if (const std::optional<SupportThreadChoice> page = supportThreadPageFor(target))
            pushRoute(context,
                      page->page == SupportThreadChoice::Page::customer
                          ? QStringLiteral("/SupportThreadPage")
                          : QStringLiteral("/BusinessSupportThreadPage"),
                      *page);
        else
            pushRoute(context, audience == NotificationAudience::customer
                                   ? kOpenerSupportPage
                                   : QStringLiteral("/BusinessSupportPage"));
        break;
    case NotificationTap::adminSupport:
        pushRoute(context, QStringLiteral("/AdminSupportPage"));
        break;
    case NotificationTap::stock:
        goToNavTab(context, 2);
        break;
    case NotificationTap::customers:
        pushRoute(context, QStringLiteral("/CustomersPage"));
        break;
    case NotificationTap::credit:
        pushRoute(context, QStringLiteral("/MyCreditListPage"));
        break;
    case NotificationTap::employer:
        refreshIdentity(context);
        pushRoute(context, QStringLiteral("/EmployerInfoPage"));
        break;
    case NotificationTap::staff:
        pushRoute(context, QStringLiteral("/StaffPage"));
        break;
    case NotificationTap::home:
        refreshIdentity(context);
        goToNavTab(context, 0);
        break;
    case NotificationTap::nocPrices:
        pushRoute(context, QStringLiteral("/NocPriceByLocationPage"));
        break;
    case NotificationTap::demandHotspots:
        pushRoute(context, QStringLiteral("/AdminDemandHotspotsPage"));
        break;
    case NotificationTap::coverageQueue:
        pushRoute(context, QStringLiteral("/AdminCoverageQueuePage"));
        break;
    case NotificationTap::systemHealth:
        pushRoute(context, QStringLiteral("/AdminSystemHealthPage"));
        break;
    case NotificationTap::none:
        showSnack(context, l10n::noAction(context), SnackType::info);
        break;
    }
}

}  // namespace vorna
