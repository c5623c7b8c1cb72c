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

// The same for the texts and icon glyphs that other widgets paint themselves (list rows,
// pills, chart labels, icons): root is painted once more to learn each run's colour and
// box; an icon glyph, large text and the label of a button that cannot act now need the
// mark ratio. Repeated lines (a list's rows) are named once.
QStringList paintedContrastProblems(QWidget *root, const QImage &picture);

}  // namespace vorna::render
