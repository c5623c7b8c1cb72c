#include "order_status_v2.h"

#include "core/theme/app_theme.h"
#include "core/theme/app_theme_data.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

namespace vorna {

QString orderStatusV2Label(const QWidget *context, const QString &status)
{
    if (status == u"placed")
        return l10n::statusPlaced(context);
    if (status == u"pending_docs")
        return l10n::statusPendingDocs(context);
    if (status == u"accepted")
        return l10n::claimDocAccepted(context);
    if (status == u"preparing")
        return l10n::statusPreparing(context);
    if (status == u"out_for_delivery")
        return l10n::statusOutForDelivery(context);
    if (status == u"arrived")
        return l10n::statusArrived(context);
    if (status == u"delivered")
        return l10n::statusDelivered(context);
    if (status == u"failed_delivery")
        return l10n::statusFailedDelivery(context);
    if (status == u"cancelled")
        return l10n::statusCancelledV2(context);
    return status;
}

QColor orderStatusV2Color(const QWidget *context, const QString &status)
{
    const VornaTheme &theme = VornaTheme::of(context);
    if (status == u"placed" || status == u"pending_docs")
        return theme.textSecondary;
    if (status == u"accepted" || status == u"preparing")
        return AppThemeData::of(context).isDark() ? VornaColors::orderAcceptedDark
                                                  : VornaColors::orderAcceptedLight;
    if (status == u"delivered")
        return successColor(context);
    if (status == u"failed_delivery" || status == u"cancelled")
        return theme.danger;
    return theme.accent;
}

VornaIcon orderStatusV2Icon(const QString &status)
{
    if (status == u"placed")
        return {.name = QStringLiteral("receipt_long"), .outlined = true};
    if (status == u"pending_docs")
        return {.name = QStringLiteral("description"), .outlined = true};
    if (status == u"accepted")
        return {.name = QStringLiteral("check_circle"), .outlined = true};
    if (status == u"preparing")
        return {.name = QStringLiteral("inventory_2"), .outlined = true};
    if (status == u"out_for_delivery")
        return {.name = QStringLiteral("local_shipping"), .outlined = true};
    if (status == u"arrived")
        return {.name = QStringLiteral("pin_drop"), .outlined = true};
    if (status == u"delivered")
        return {.name = QStringLiteral("check_circle"), .outlined = false};
    if (status == u"failed_delivery")
        return {.name = QStringLiteral("error"), .outlined = true};
    if (status == u"cancelled")
        return {.name = QStringLiteral("cancel"), .outlined = true};
    return {.name = QStringLiteral("circle"), .outlined = true};
}

QString orderStatusV2HistoryDesc(const QWidget *context, const QString &status)
{
    if (status == u"placed")
        return l10n::histPlacedDesc(context);
    if (status == u"accepted")
        return l10n::histAcceptedDesc(context);
    if (status == u"preparing")
        return l10n::histPreparingDesc(context);
    if (status == u"out_for_delivery")
        return l10n::histOfdDesc(context);
    if (status == u"arrived")
        return l10n::histArrivedDesc(context);
    if (status == u"delivered")
        return l10n::histDeliveredDesc(context);
    if (status == u"failed_delivery")
        return l10n::histFailedDeliveryDesc(context);
    if (status == u"cancelled")
        return l10n::histCancelledDesc(context);
    return {};
}

bool orderStatusV2Dashed(const QString &status)
{
    return status == u"pending_docs";
}

}  // namespace vorna
