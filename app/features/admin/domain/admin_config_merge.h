#pragma once

#include "features/admin/data/model/admin_platform_config_model.h"

#include <QString>

#include <vector>

namespace vorna {

// One value that the configuration form edits, read and written in its text form (numbers in
// decimal, the maintenance switch as "true"/"false").
struct AdminConfigField final
{
    enum class Kind { number, maintenance, socialLink, surveyUrl, surveyTitle, version };

    Kind kind = Kind::number;
    QString section{};   // billing or loyalty for numbers
    QString key{};       // the number's, the link's or the version field's key
    QString platform{};  // versions only

    // "billing.invoiceDay", "maintenanceMode", "appVersion.windows.minVersion", …
    QString id() const;
    QString valueIn(const AdminPlatformConfigModel &model) const;
    void writeTo(AdminPlatformConfigModel &model, const QString &value) const;

    // Every field of the form, in the form's order.
    static const std::vector<AdminConfigField> &all();
};

// A field that both this form and someone else changed, to different values.
struct AdminConfigConflict final
{
    AdminConfigField field;
    QString mine;
    QString theirs;
};

struct AdminConfigMerge final
{
    // The server's document with this form's changes; a conflicting field keeps the server's
    // value until a choice is written in.
    AdminPlatformConfigModel merged;
    std::vector<AdminConfigConflict> conflicts;
};

// base: the document the form was filled from; edited: a copy of it with the form written
// in; server: the document as it is now. Every field the form left as it was takes the
// server's value, every field only the form changed takes the form's.
AdminConfigMerge mergeConfigEdits(const AdminPlatformConfigModel &base,
                                  const AdminPlatformConfigModel &edited,
                                  const AdminPlatformConfigModel &server);

}  // namespace vorna
