#pragma once

#include "kit_text.h"

namespace vorna {

// Gives text args, drawn smaller (down to least of their style's size) while the text's widest
// word is wider than width, or while it takes more than the most lines args give it, rather
// than cut with an ellipsis: an order number in a title, a figure in a narrow tile, a name.
void fitWordsToWidth(KitText &text, const KitText::Args &args, int width, qreal least);

// The same at every width text is given from now on; args are those it was made with.
void keepWordsFitting(KitText *text, KitText::Args args, qreal least);

// Whether text's widest word fits width drawn at factor of the size of its style in args,
// whatever size it is drawn at now.
bool wordsFitAt(const KitText &text, const KitText::Args &args, int width, qreal factor);

}  // namespace vorna
