#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorna {
struct VornaTheme;
}

namespace vorna::render {

QStringList mapPreviewTargets();

// A map over Kathmandu with coverage areas, a route line, round badges and default pins;
// null when target is not one of mapPreviewTargets(). Without tile settings the map shows
// its grey background.
QWidget *buildMapPreview(const QString &target, const VornaTheme &colors);

}  // namespace vorna::render
