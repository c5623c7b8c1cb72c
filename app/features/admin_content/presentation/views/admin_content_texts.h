#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QString>

class QWidget;

namespace vorna {

// The label of a content type; an unknown key as it is.
QString adminContentTypeLabel(const QWidget *context, const QString &type);
// The tile icon of a content type.
VornaIcon adminContentTypeIcon(const QString &type);
// The label of a role that accepted a legal document; the two merchant roles say which one
// they are. An unknown role as it is.
QString adminLegalRoleLabel(const QWidget *context, const QString &role);
// The label of a role a reward video targets; an unknown one as it is.
QString adminRewardVideoRoleLabel(const QWidget *context, const QString &role);

}  // namespace vorna
