/*
 * Decides how an order status looks and reads: label, colour, icon, history line and pill outline,
 * each chosen by a switch or test on the status kind. The functions share no state and can be
 * called in any order. The switches name all ten kinds and have no default, so a compiler that
 * warns about unhandled enumerators points at each one when a kind is added; what breaks out of a
 * switch gets the fallback after it.
 */
#include "order_status_v2.h"

#include "core/theme/app_theme.h"
#include "core/theme/app_theme_data.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

namespace vorna {

// Nine kinds are looked up through l10n for the given context; an unknown status skips the lookup
// and shows the text it arrived with, untranslated.
QString orderStatusV2Label(const QWidget *context, const OrderStatus &status)
{
    switch (status.kind()) {
    case OrderStatus::placed:
        return l10n::statusPlaced(context);
    case OrderStatus::pendingDocs:
        return l10n::statusPendingDocs(context);
    case OrderStatus::accepted:
        return l10n::claimDocAccepted(context);
    case OrderStatus::preparing:
        return l10n::statusPreparing(context);
    case OrderStatus::outForDelivery:
        return l10n::statusOutForDelivery(context);
    case OrderStatus::arrived:
        return l10n::statusArrived(context);
    case OrderStatus::delivered:
        return l10n::statusDelivered(context);
    case OrderStatus::failedDelivery:
        return l10n::statusFailedDelivery(context);
    case OrderStatus::cancelled:
        return l10n::statusCancelledV2(context);
    case OrderStatus::other:
        break;
    }
    return status.text();
}

namespace {

// Gives the palette colour before any contrast correction; orderStatusV2Color() applies that.
// Placed and pending_docs share one colour, as do accepted and preparing, and failed_delivery and
// cancelled, so colour alone does not tell a status apart.
QColor statusColor(const QWidget *context, const VornaTheme &theme, const OrderStatus &status)
{
    switch (status.kind()) {
    case OrderStatus::placed:
    case OrderStatus::pendingDocs:
        return theme.textSecondary;
    case OrderStatus::accepted:
    case OrderStatus::preparing:
        // This pair comes from fixed constants and not from the theme passed in, so the dark or
        // light variant has to be picked here.
        return AppThemeData::of(context).isDark() ? VornaColors::orderAcceptedDark
                                                  : VornaColors::orderAcceptedLight;
    case OrderStatus::delivered:
        return successColor(context);
    case OrderStatus::failedDelivery:
    case OrderStatus::cancelled:
        return theme.danger;
    // Both delivery stages take the accent colour on purpose of the switch, and an unknown status
    // joins them.
    case OrderStatus::outForDelivery:
    case OrderStatus::arrived:
    case OrderStatus::other:
        break;
    }
    return theme.accent;
}

}  // namespace

QColor orderStatusV2Color(const QWidget *context, const OrderStatus &status)
{
    const VornaTheme &theme = VornaTheme::of(context);
    const QColor color = statusColor(context, theme, status);
    // In high contrast the status is read as text on the card and on the page.
    if (theme.textContrast <= kTextContrast)
        return color;
    // Corrected against the card first, then the result against the muted surface, so the second
    // step starts from a colour already fitted to the first background.
    return readableOn(readableOn(color, theme.surface, theme.textContrast), theme.surfaceMuted,
                      theme.textContrast);
}

VornaIcon orderStatusV2Icon(const OrderStatus &status)
{
    switch (status.kind()) {
    case OrderStatus::placed:
        return {.name = QStringLiteral("receipt_long"), .outlined = true};
    case OrderStatus::pendingDocs:
        return {.name = QStringLiteral("description"), .outlined = true};
    case OrderStatus::accepted:
        return {.name = QStringLiteral("check_circle"), .outlined = true};
    case OrderStatus::preparing:
        return {.name = QStringLiteral("inventory_2"), .outlined = true};
    case OrderStatus::outForDelivery:
        return {.name = QStringLiteral("local_shipping"), .outlined = true};
    case OrderStatus::arrived:
        return {.name = QStringLiteral("pin_drop"), .outlined = true};
    case OrderStatus::delivered:
        // The same symbol as for accepted; the filled form is what sets a delivered order apart
        // from one merely accepted.
        return {.name = QStringLiteral("check_circle"), .outlined = false};
    case OrderStatus::failedDelivery:
        return {.name = QStringLiteral("error"), .outlined = true};
    case OrderStatus::cancelled:
        return {.name = QStringLiteral("cancel"), .outlined = true};
    case OrderStatus::other:
        break;
    }
    return {.name = QStringLiteral("circle"), .outlined = true};
}

QString orderStatusV2HistoryDesc(const QWidget *context, const OrderStatus &status)
{
    switch (status.kind()) {
    case OrderStatus::placed:
        return l10n::histPlacedDesc(context);
    case OrderStatus::accepted:
        return l10n::histAcceptedDesc(context);
    case OrderStatus::preparing:
        return l10n::histPreparingDesc(context);
    case OrderStatus::outForDelivery:
        return l10n::histOfdDesc(context);
    case OrderStatus::arrived:
        return l10n::histArrivedDesc(context);
    case OrderStatus::delivered:
        return l10n::histDeliveredDesc(context);
    case OrderStatus::failedDelivery:
        return l10n::histFailedDeliveryDesc(context);
    case OrderStatus::cancelled:
        return l10n::histCancelledDesc(context);
    // Neither has a description, so callers get an empty string and must allow for a history step
    // without a second line.
    case OrderStatus::pendingDocs:
    case OrderStatus::other:
        break;
    }
    return {};
}

bool orderStatusV2Dashed(const OrderStatus &status)
{
    // Placed has the same colour, so the dashes and the label are what distinguish the two pills.
    return status == OrderStatus::pendingDocs;
}

}  // namespace vorna
