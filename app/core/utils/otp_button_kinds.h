#pragma once

#include <QtCore/QString>

namespace vorna {

// The look of an OTP timer button.
enum class ButtonType { elevatedButton, textButton, outlinedButton };

// What an OTP timer button shows: enabled, loading, or counting down.
enum class ButtonState { enableButton, loading, timer };

// "ButtonType.elevatedButton", "ButtonState.timer", ...
QString toString(ButtonType type);
QString toString(ButtonState state);

}  // namespace vorna
