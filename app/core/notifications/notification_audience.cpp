#include "notification_audience.h"

#include "core/theme/vorna_colors.h"
#include "l10n/l10n.h"

namespace vorna::notification_audience {

QString label(const QWidget *context, NotificationAudience audience)
{
    switch (audience) {
    case NotificationAudience::customer:
        return l10n::newConversationCustomer(context);
    case NotificationAudience::agent:
        return l10n::roleDelivery(context);
    case NotificationAudience::merchant:
        return l10n::newConversationMerchant(context);
    case NotificationAudience::admin:
        return l10n::roleAdminLabel(context);
    }
    return {};
}

VornaIcon icon(NotificationAudience audience)
{
    switch (audience) {
    case NotificationAudience::customer:
        return {QStringLiteral("home")};
    case NotificationAudience::agent:
        return {QStringLiteral("delivery_dining")};
    case NotificationAudience::merchant:
        return {QStringLiteral("storefront")};
    case NotificationAudience::admin:
        return {QStringLiteral("admin_panel_settings")};
    }
    return {};
}

QColor color(NotificationAudience audience)
{
    switch (audience) {
    case NotificationAudience::customer:
        return VornaColors::audienceCustomer;
    case NotificationAudience::agent:
        return VornaColors::audienceAgent;
    case NotificationAudience::merchant:
        return VornaColors::audienceMerchant;
    case NotificationAudience::admin:
        return VornaColors::audienceAdmin;
    }
    return {};
}

}  // namespace vorna::notification_audience
