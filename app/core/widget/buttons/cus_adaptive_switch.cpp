/*
 * Sets up the kit switch with one fixed geometry and keeps its own disabled flag and the widget's
 * enabled state in step through setDisabled.
 */
#include "cus_adaptive_switch.h"

namespace vorna {

CusAdaptiveSwitch::CusAdaptiveSwitch(bool value, OnChanged onChanged, bool disabled,
                                     QWidget *parent)
    : KitSwitch({.track = {48, 28}, .padding = 3, .thumb = 22}, value, std::move(onChanged), 120,
                standardEasing(), parent)
    , m_disabled(disabled)
{
    setEnabled(!disabled);
}

void CusAdaptiveSwitch::setDisabled(bool disabled)
{
    m_disabled = disabled;
    setEnabled(!disabled);
    update();
}

}  // namespace vorna
