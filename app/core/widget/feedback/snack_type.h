#pragma once

#include <QColor>

class QPainter;
class QRectF;

namespace vorna {

struct VornaTheme;

enum class SnackType { error, success, warning, info };

// The colour of a type's icon and action label.
QColor iconColorForSnackType(SnackType type, const VornaTheme &theme);

// Paints the type's icon into box: an error sign, a check, a warning triangle or an "i".
void paintSnackIcon(QPainter &painter, const QRectF &box, SnackType type, const QColor &color);

}  // namespace vorna
