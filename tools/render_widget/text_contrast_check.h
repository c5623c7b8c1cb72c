#pragma once

#include <QStringList>

class QImage;
class QWidget;

namespace vorna::render {

// The texts under root that do not stand out from what is painted behind them: each shown
// KitText's colour against the colour most of its box shows in picture (root as painted,
// its top left at the picture's), at its theme's text ratio, large text at its mark ratio
// (4.5:1 and 3:1, or 7:1 and 4.5:1 in high contrast). One line per text, naming it and its
// colours.
QStringList textContrastProblems(const QWidget *root, const QImage &picture);

}  // namespace vorna::render
