#pragma once

#include "l10n/text_key.h"

#include <functional>

class QWidget;

namespace vorna {

class CusButton;
class KitText;

// The label above an input: in capitals, small and letter-spaced.
KitText *loyaltyFieldLabel(TextKey label);
// A form's error line, in the error colour; hidden until it has a text.
KitText *loyaltyFormError();
// A form's success line: a check mark and the text, centred, in the accent colour; hidden
// until shown. text is where the line's text goes.
QWidget *loyaltyFlash(KitText **text);
// A form's full-width submit button (to 600 px), at least 50 px high; its label wraps.
CusButton *loyaltySubmitButton();
// The button's label, busy flame and action; without one it does nothing and shows so.
void showLoyaltySubmit(CusButton *button, TextKey label, bool busy, std::function<void()> action);
// A text input of a form: one line, typed text in the card's text colour.
class CusTextForm;
CusTextForm *loyaltyTextInput(TextKey hint, std::function<void()> onChanged);

}  // namespace vorna
