/*
 * Spells the button enums as "Type.value" text, one literal for each enumerator.
 */
#include "core/utils/otp_button_kinds.h"

namespace vorna {

QString toString(ButtonType type)
{
    // With no default case, compilers can warn when a new enumerator is not handled here.
    switch (type) {
    case ButtonType::elevatedButton:
        return QStringLiteral("ButtonType.elevatedButton");
    case ButtonType::textButton:
        return QStringLiteral("ButtonType.textButton");
    case ButtonType::outlinedButton:
        return QStringLiteral("ButtonType.outlinedButton");
    }
    // Only a value outside the enumerators gets here, and it gives a null string.
    return {};
}

QString toString(ButtonState state)
{
    switch (state) {
    case ButtonState::enableButton:
        return QStringLiteral("ButtonState.enableButton");
    case ButtonState::loading:
        return QStringLiteral("ButtonState.loading");
    case ButtonState::timer:
        return QStringLiteral("ButtonState.timer");
    }
    return {};
}

}  // namespace vorna
