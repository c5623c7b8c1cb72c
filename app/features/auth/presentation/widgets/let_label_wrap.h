#pragma once

#include "core/widget/buttons/cus_button.h"

namespace vorna {

// The kit's button keeps a fixed height of one line; on the sign-in pages, whose columns
// end in a stretch, a long label at large text takes as many lines as it needs. Called
// after every setArgs, which sets the kit's policy again.
inline void letLabelWrap(CusButton *button)
{
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

}  // namespace vorna
