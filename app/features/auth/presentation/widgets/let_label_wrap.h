#pragma once

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

namespace vorna {

// The kit's button keeps a fixed height of one line; on the sign-in pages, whose columns
// end in a stretch, a long label at large text takes as many lines as it needs. Called
// after every setArgs, which sets the kit's policy again.
inline void letLabelWrap(CusButton *button)
{
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// A kit text offers no more than its current width; a short one between other widgets is
// given none before a change of text size, so that it offers its whole line again.
inline void offerWholeLine(KitText *text)
{
    text->resize(0, text->height());
    text->updateGeometry();
}

}  // namespace vorna
