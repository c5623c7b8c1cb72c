/*
 * Maps stage and incident keys to text by exact comparison, reading the text through the given
 * context on each call. The incident keys stand both in the list and in the chain of comparisons,
 * so a new one must be added to both, or it is offered under the wrong text.
 */
#include "claim_labels.h"

#include "l10n/l10n.h"

namespace vorna {

const QStringList &claimIncidentTypes()
{
    static const QStringList types{QStringLiteral("fire"), QStringLiteral("valve"),
                                   QStringLiteral("injury"), QStringLiteral("leak"),
                                   QStringLiteral("other")};
    return types;
}

QString claimStageLabel(const QWidget *context, const QString &stage)
{
    if (stage == u"submitted")
        return l10n::claimStageSubmitted(context);
    if (stage == u"merchant_verified")
        return l10n::claimStageMerchantVerified(context);
    if (stage == u"insurer_review")
        return l10n::claimStageInsurerReview(context);
    if (stage == u"decided")
        return l10n::claimStageDecided(context);
    if (stage == u"paid")
        return l10n::claimStagePaid(context);
    // A stage added on the server stays visible as its raw key.
    return stage;
}

QString claimIncidentLabel(const QWidget *context, const QString &incidentType)
{
    if (incidentType == u"fire")
        return l10n::claimIncidentFire(context);
    if (incidentType == u"valve")
        return l10n::claimIncidentValve(context);
    if (incidentType == u"injury")
        return l10n::claimIncidentInjury(context);
    if (incidentType == u"leak")
        return l10n::claimIncidentLeak(context);
    // Serves the listed key "other" as well as unknown ones.
    return l10n::claimIncidentOther(context);
}

}  // namespace vorna
