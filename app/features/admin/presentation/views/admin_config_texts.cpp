/*
 * Gives configuration keys the names an administrator reads. adminConfigFieldLabel chooses by the
 * field's kind and passes social and version fields on to the smaller functions. Names that are
 * the same in every language are fixed strings, and the rest come from the translations for the
 * given widget.
 */
#include "admin_config_texts.h"

#include "l10n/l10n.h"

namespace vorna {

QString adminSocialLabel(const QWidget *context, const QString &key)
{
    if (key == u"facebook")
        return l10n::facebook(context);
    if (key == u"instagram")
        return l10n::instagram(context);
    if (key == u"tiktok")
        return l10n::tiktok(context);
    if (key == u"youtube")
        return l10n::youtube(context);
    if (key == u"x")
        return QStringLiteral("X");
    if (key == u"linkedin")
        return QStringLiteral("LinkedIn");
    if (key == u"website")
        return l10n::website(context);
    // A key without a name here is shown raw, so a new one still appears in the form.
    return key;
}

QString adminPlatformLabel(const QString &platform)
{
    if (platform == u"android")
        return QStringLiteral("Android");
    if (platform == u"ios")
        return QStringLiteral("iOS");
    if (platform == u"macos")
        return QStringLiteral("macOS");
    if (platform == u"windows")
        return QStringLiteral("Windows");
    return platform;
}

QString adminVersionFieldLabel(const QWidget *context, const QString &field)
{
    if (field == u"version")
        return l10n::adminConfigLatestVersionLbl(context);
    if (field == u"minVersion")
        return l10n::adminConfigMinVersionLbl(context);
    // Every key other than the two above ends up as the store link, so a further version field
    // needs its own test before this line.
    return l10n::adminConfigStoreLinkLbl(context);
}

QString adminConfigFieldLabel(const QWidget *context, const AdminConfigField &field)
{
    using Kind = AdminConfigField::Kind;
    switch (field.kind) {
    case Kind::number:
        if (field.key == u"invoiceDay")
            return l10n::adminConfigInvoiceDayLbl(context);
        if (field.key == u"reminderDay")
            return l10n::adminConfigReminderDayLbl(context);
        if (field.key == u"blockOrdersDay")
            return l10n::adminConfigBlockOrdersDayLbl(context);
        if (field.key == u"lockDay")
            return l10n::adminConfigLockDayLbl(context);
        if (field.key == u"pointsPerOrder")
            return l10n::adminConfigPointsPerOrderLbl(context);
        if (field.key == u"pointsRequiredForRedemption")
            return l10n::adminConfigPointsRequiredLbl(context);
        // The fallback for numbers: a new number key without its own test would be labelled as the
        // dealer credit.
        return l10n::adminConfigDealerCreditLbl(context);
    case Kind::maintenance:
        return l10n::adminConfigMaintenanceModeLbl(context);
    case Kind::socialLink:
        return adminSocialLabel(context, field.key);
    case Kind::surveyUrl:
        return l10n::adminConfigSurveyUrlLbl(context);
    case Kind::surveyTitle:
        return l10n::adminConfigSurveyTitleLbl(context);
    case Kind::version:
        // The platform is part of the label because the same keys repeat for each one: windows
        // with version reads "Windows · Latest version" in English.
        return adminPlatformLabel(field.platform) + QStringLiteral(" · ") +
               adminVersionFieldLabel(context, field.key);
    }
    // Reached only by a kind that has no case above; it then shows its id.
    return field.id();
}

}  // namespace vorna
