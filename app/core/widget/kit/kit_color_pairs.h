#pragma once

#include "core/theme/vorna_theme.h"

#include <QColor>
#include <QString>

#include <vector>

namespace vorna {

// One colour the kit draws on another: text, an icon, a control's edge or its focus mark,
// with the contrast ratio it has to reach there.
struct KitColorPair final
{
    QString name;
    QColor foreground;
    QColor background;
    double minimumRatio = 4.5;
};

// Every foreground/background pair the kit's widgets paint under theme, resolved by the
// same functions the widgets paint with.
std::vector<KitColorPair> kitColorPairs(const VornaTheme &theme);

// The pairs of kitColorPairs(theme) that fall short, each as "name: ratio < minimum".
QStringList kitContrastShortfalls(const VornaTheme &theme);

}  // namespace vorna
