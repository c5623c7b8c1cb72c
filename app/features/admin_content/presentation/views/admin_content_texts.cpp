/*
 * Turns the keys of content types and roles into translated labels and icons. Types are looked up
 * in static tables and roles by a chain of comparisons, and both match the key exactly. Text is
 * resolved through the given widget at each call, so a caller that stores a label has to ask again
 * after a change of language.
 */
#include "admin_content_texts.h"

#include "l10n/l10n.h"

namespace vorna {

QString adminContentTypeLabel(const QWidget *context, const QString &type)
{
    using Label = QString (*)(const QWidget *);
    // The table holds functions, not texts: it is built once, while the label is still worked out
    // for each call's context.
    static const std::pair<const char *, Label> labels[] = {
        {"safety", &l10n::adminContentTypeSafety},
        {"faq", &l10n::adminContentTypeFaq},
        {"notif", &l10n::adminContentTypeNotif},
        {"onboard", &l10n::adminContentTypeOnboard},
        {"policy_text", &l10n::adminContentTypePolicyText},
        {"tutorial", &l10n::adminContentTypeTutorial},
        {"legal_tos", &l10n::adminContentTypeLegalTos},
        {"legal_privacy", &l10n::adminContentTypeLegalPrivacy},
        {"legal_insurance", &l10n::adminContentTypeLegalInsurance},
        {"legal_credit", &l10n::adminContentTypeLegalCredit},
        {"ad", &l10n::adminContentTypeAd}};
    // The comparison respects case: "faq" finds its label, while "FAQ" matches nothing and comes
    // back unchanged.
    for (const auto &[key, label] : labels) {
        if (type == QLatin1String(key))
            return label(context);
    }
    return type;
}

VornaIcon adminContentTypeIcon(const QString &type)
{
    static const std::pair<const char *, const char *> icons[] = {
        {"safety", "shield"},          {"faq", "help_outline"},
        {"notif", "notifications"},    {"onboard", "photo_library"},
        {"policy_text", "description"}, {"tutorial", "play_circle"},
        {"legal_tos", "gavel"},        {"legal_privacy", "lock"},
        {"legal_insurance", "verified_user"}, {"legal_credit", "handshake"},
        {"ad", "campaign"}};
    for (const auto &[key, icon] : icons) {
        if (type == QLatin1String(key))
            return VornaIcon{QString::fromLatin1(icon), true};
    }
    // A type missing from the table still gets an icon, so a new key needs no change here to be
    // drawn.
    return VornaIcon{QStringLiteral("article"), true};
}

QString adminLegalRoleLabel(const QWidget *context, const QString &role)
{
    if (role == QLatin1String("customer"))
        return l10n::newConversationCustomer(context);
    if (role == QLatin1String("owner"))
        return l10n::adminLegalRoleOwner(context);
    if (role == QLatin1String("manager"))
        return l10n::adminLegalRoleManager(context);
    if (role == QLatin1String("delivery"))
        return l10n::roleDelivery(context);
    if (role == QLatin1String("platform_admin"))
        return l10n::adminPage(context);
    return role;
}

// Shares the customer and delivery labels with adminLegalRoleLabel() but words owner, manager and
// platform_admin differently, so the two are not interchangeable.
QString adminRewardVideoRoleLabel(const QWidget *context, const QString &role)
{
    if (role == QLatin1String("customer"))
        return l10n::newConversationCustomer(context);
    if (role == QLatin1String("owner"))
        return l10n::signInAsRoleOwner(context);
    if (role == QLatin1String("manager"))
        return l10n::roleManager(context);
    if (role == QLatin1String("delivery"))
        return l10n::roleDelivery(context);
    if (role == QLatin1String("platform_admin"))
        return l10n::roleAdminLabel(context);
    return role;
}

}  // namespace vorna
