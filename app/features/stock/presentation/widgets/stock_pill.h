#pragma once

#include "core/theme/color_role.h"

#include <QString>

class QWidget;

namespace vorna {

// A small rounded label on a tint: "Pending", "Sent", "Tracking".
QWidget *stockPill(const QString &text, ColorRole fill, ColorRole textColor);

}  // namespace vorna
