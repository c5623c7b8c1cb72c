/*
 * Describes the form's values as a list of fields and runs a three-way merge over that list.
 * mergeConfigEdits reads each field as text from the base, edited and server documents through
 * valueIn, and puts the form's winning values into a copy of the server's document through
 * writeTo. The two methods must agree on the text form of each kind, since the merge compares and
 * carries nothing but text.
 */
#include "admin_config_merge.h"

namespace vorna {

QString AdminConfigField::id() const
{
    switch (kind) {
    case Kind::number:
        return section + u'.' + key;
    case Kind::maintenance:
        return QStringLiteral("maintenanceMode");
    case Kind::socialLink:
        return QStringLiteral("socialLinks.") + key;
    case Kind::surveyUrl:
        return QStringLiteral("survey.url");
    case Kind::surveyTitle:
        return QStringLiteral("survey.title");
    case Kind::version:
        return QStringLiteral("appVersion.") + platform + u'.' + key;
    }
    // Reached only when kind holds a value outside the enumeration, as each listed kind returns
    // above.
    return {};
}

QString AdminConfigField::valueIn(const AdminPlatformConfigModel &model) const
{
    switch (kind) {
    case Kind::number:
        return QString::number(model.number(section, key));
    case Kind::maintenance:
        return model.maintenanceMode() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::socialLink:
        return model.socialLink(key);
    case Kind::surveyUrl:
        return model.surveyUrl();
    case Kind::surveyTitle:
        return model.surveyTitle();
    case Kind::version:
        return model.appVersionField(platform, key);
    }
    return {};
}

void AdminConfigField::writeTo(AdminPlatformConfigModel &model, const QString &value) const
{
    switch (kind) {
    case Kind::number:
        // toLongLong gives 0 for text that is no whole decimal number or does not fit 64 bits.
        model.setNumber(section, key, value.toLongLong());
        return;
    case Kind::maintenance:
        model.setMaintenanceMode(value == u"true");
        return;
    case Kind::socialLink:
        model.setSocialLink(key, value);
        return;
    case Kind::surveyUrl:
        // setSurvey replaces both parts at once, so the title is read back and passed along;
        // without it, writing the url would lose the title.
        model.setSurvey(value, model.surveyTitle());
        return;
    case Kind::surveyTitle:
        model.setSurvey(model.surveyUrl(), value);
        return;
    case Kind::version:
        // A value that differs also marks the platform dirty, which is what brings it into the
        // PATCH body.
        model.setAppVersionField(platform, key, value);
        return;
    }
}

const std::vector<AdminConfigField> &AdminConfigField::all()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const std::vector<AdminConfigField> fields = [] {
        using Model = AdminPlatformConfigModel;
        std::vector<AdminConfigField> list;
        // kind is left out here and for the loyalty figures, so both rely on its default, number.
        for (const char *day : {"invoiceDay", "reminderDay", "blockOrdersDay", "lockDay"})
            list.push_back({.section = Model::kBilling, .key = QString::fromLatin1(day)});
        for (const char *number :
             {"pointsPerOrder", "pointsRequiredForRedemption", "redemptionDealerCreditNPR"})
            list.push_back({.section = Model::kLoyalty, .key = QString::fromLatin1(number)});
        for (const QString &social : Model::socialKeys())
            list.push_back({.kind = Kind::socialLink, .key = social});
        list.push_back({.kind = Kind::surveyUrl});
        list.push_back({.kind = Kind::surveyTitle});
        for (const QString &platform : Model::platforms()) {
            for (const QString &field : Model::versionFields())
                list.push_back({.kind = Kind::version, .key = field, .platform = platform});
        }
        list.push_back({.kind = Kind::maintenance});
        return list;
    }();
    return fields;
}

AdminConfigMerge mergeConfigEdits(const AdminPlatformConfigModel &base,
                                  const AdminPlatformConfigModel &edited,
                                  const AdminPlatformConfigModel &server)
{
    // The copy has sections of its own, so the writes below leave server untouched. It also starts
    // with no dirty platform, so only versions the merge really changes are sent.
    AdminConfigMerge result{.merged = server.copy(), .conflicts = {}};
    for (const AdminConfigField &field : AdminConfigField::all()) {
        const QString before = field.valueIn(base);
        const QString mine = field.valueIn(edited);
        if (mine == before)
            continue;
        const QString theirs = field.valueIn(server);
        // With base "5" and mine "7", a server value of "5" or "7" gives "7"; a server value of
        // "9" is recorded as a conflict and merged keeps "9".
        if (theirs == before || theirs == mine)
            field.writeTo(result.merged, mine);
        else
            result.conflicts.push_back({.field = field, .mine = mine, .theirs = theirs});
    }
    return result;
}

}  // namespace vorna
