#pragma once

#include "features/admin/domain/admin_config_merge.h"

#include <QString>

class QWidget;

namespace vorna {

// The label of a social key ("Facebook", "X", …); any other key as it is.
QString adminSocialLabel(const QWidget *context, const QString &key);
// "Android", "iOS", "macOS", "Windows"; any other key as it is.
QString adminPlatformLabel(const QString &platform);
// The label of a version field ("Latest version", …).
QString adminVersionFieldLabel(const QWidget *context, const QString &field);
// What the form calls a field, for the choice between two values of it.
QString adminConfigFieldLabel(const QWidget *context, const AdminConfigField &field);

}  // namespace vorna
