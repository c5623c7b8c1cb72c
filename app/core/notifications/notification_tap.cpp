/*
 * Chooses the localized sentence that tells the user what a tap will do. It covers the same values
 * that openNotification acts on, so a change to what a tap opens there needs a matching text here.
 */
#include "notification_tap.h"

#include "l10n/l10n.h"

namespace vorna {

QString describe(const QWidget *context, NotificationTap tap)
{
    // There is no default label, which lets a compiler warn when a new value is added without a
    // case.
    switch (tap) {
    case NotificationTap::order:
        return l10n::notifTapOrder(context);
    case NotificationTap::claim:
        return l10n::notifTapClaim(context);
    case NotificationTap::businessClaims:
        return l10n::notifTapBusinessClaims(context);
    case NotificationTap::supportThread:
        return l10n::notifTapSupportThread(context);
    case NotificationTap::adminSupport:
        return l10n::notifTapAdminSupport(context);
    case NotificationTap::stock:
        return l10n::notifTapStock(context);
    case NotificationTap::customers:
        return l10n::notifTapCustomers(context);
    case NotificationTap::credit:
        return l10n::notifTapCredit(context);
    case NotificationTap::employer:
        return l10n::notifTapEmployer(context);
    case NotificationTap::staff:
        return l10n::notifTapStaff(context);
    case NotificationTap::home:
        return l10n::notifTapHome(context);
    case NotificationTap::nocPrices:
        return l10n::notifTapNocPrices(context);
    case NotificationTap::demandHotspots:
        return l10n::notifTapDemandHotspots(context);
    case NotificationTap::coverageQueue:
        return l10n::notifTapCoverageQueue(context);
    case NotificationTap::systemHealth:
        return l10n::notifTapSystemHealth(context);
    case NotificationTap::none:
        return l10n::notifTapNone(context);
    }
    // Reached only by a value without a case, such as one cast from a number; the caller then gets
    // an empty text.
    return {};
}

}  // namespace vorna
