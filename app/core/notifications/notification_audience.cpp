#include "notification_audience.h"

#include "core/theme/vorna_colors.h"
#include "core/user_type/user_type.h"
#include "l10n/l10n.h"

namespace vorna::notification_audience {

QString wire(NotificationAudience audience)
{
    switch (audience) {
    case NotificationAudience::customer:
        return QStringLiteral("customer");
    case NotificationAudience::agent:
        return QStringLiteral("agent");
    case NotificationAudience::merchant:
        return QStringLiteral("merchant");
    case NotificationAudience::admin:
        return QStringLiteral("admin");
    }
    return {};
}

std::optional<NotificationAudience> fromWire(const QString &text)
{
    for (const NotificationAudience audience :
         {NotificationAudience::customer, NotificationAudience::agent,
          NotificationAudience::merchant, NotificationAudience::admin}) {
        if (text == wire(audience))
            return audience;
    }
    return std::nullopt;
}

QString debugName(NotificationAudience audience)
{
    return QStringLiteral("NotificationAudience.") + wire(audience);
}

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

NotificationAudience current(const QString &status, const QString &userTypeAsString)
{
    if (userTypeFromString(status) == UserType::member)
        return NotificationAudience::agent;
    switch (userTypeFromString(userTypeAsString).value_or(UserType::customer)) {
    case UserType::admin:
        return NotificationAudience::admin;
    case UserType::business:
        return NotificationAudience::merchant;
    case UserType::member:
        return NotificationAudience::agent;
    case UserType::customer:
        break;
    }
    return NotificationAudience::customer;
}

}  // namespace vorna::notification_audience
