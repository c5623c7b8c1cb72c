#pragma once

#include <QString>

class QWidget;

namespace vorna {

// The name of the role a legal document is for, in the interface's language; a role
// outside the known ones as its own text.
QString legalRoleLabel(const QWidget *context, const QString &role);

}  // namespace vorna
