#pragma once

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include <QFontMetricsF>
#include <QtMath>

namespace vorna {

// The kit's button keeps a fixed height of one line; on the sign-in pages, whose columns
// end in a stretch, a long label at large text takes as many lines as it needs. Called
// after every setArgs, which sets the kit's policy again.
inline void letLabelWrap(CusButton *button)
{
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// A kit text offers no more than its current width; a short one between other widgets is
// given its whole line's width again before a change of text size is laid out, so that it
// offers that line (and not a narrower one it was given before).
inline int wholeLineWidth(const KitText *text)
{
    const QFontMetricsF metrics(text->style().font(text->textScale()));
    return qCeil(metrics.horizontalAdvance(text->text())) + 1;
}

inline void offerWholeLine(KitText *text)
{
    text->resize(wholeLineWidth(text), text->height());
    text->updateGeometry();
}

}  // namespace vorna
