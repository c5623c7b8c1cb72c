#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorna {

// The incident keys in the order the filing page offers them.
const QStringList &claimIncidentTypes();

// A stage's text; a key outside the stages is shown as it is.
QString claimStageLabel(const QWidget *context, const QString &stage);
// An incident's text; any key outside the incidents reads "Something else".
QString claimIncidentLabel(const QWidget *context, const QString &incidentType);

}  // namespace vorna
