/*
 * Passes KitSwitch the fixed track, thumb and easing values of this style; the behaviour stays in
 * that base class.
 */
#include "vorna_pill_switch.h"

namespace vorna {

VornaPillSwitch::VornaPillSwitch(bool value, OnChanged onChanged, QWidget *parent)
    : KitSwitch({.track = {44, 26}, .padding = 3, .thumb = 20, .thumbShadow = true}, value,
                std::move(onChanged), 200, QEasingCurve::OutCubic, parent)
{}

}  // namespace vorna
