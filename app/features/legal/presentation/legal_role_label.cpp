/*
 * Maps a role to its localized label by exact, case-sensitive comparison: "owner" and "manager"
 * share one label, while "Owner" matches nothing and comes back as "Owner".
 */
#include "legal_role_label.h"

#include "l10n/l10n.h"

namespace vorna {

QString legalRoleLabel(const QWidget *context, const QString &role)
{
    if (role == QLatin1String("customer"))
        return l10n::newConversationCustomer(context);
    if (role == QLatin1String("owner") || role == QLatin1String("manager"))
        return l10n::newConversationMerchant(context);
    if (role == QLatin1String("delivery"))
        return l10n::roleDelivery(context);
    if (role == QLatin1String("platform_admin"))
        return l10n::adminPage(context);
    return role;
}

}  // namespace vorna
