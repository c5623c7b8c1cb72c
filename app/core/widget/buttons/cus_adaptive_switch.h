/*
 * Narrows the kit switch to a variant with a disabled flag of its own, which both stops taps and
 * halves the paint opacity, so the two can't drift apart.
 */
#pragma once

#include "kit_switch.h"

namespace vorna {

// The kit's general switch: 48 × 28, 120 ms standard easing, 50 % when disabled.
class CusAdaptiveSwitch final : public KitSwitch
{
    Q_OBJECT

public:
    CusAdaptiveSwitch(bool value, OnChanged onChanged, bool disabled = false,
                      QWidget *parent = nullptr);

    bool disabled() const { return m_disabled; }
    void setDisabled(bool disabled);

protected:
    bool acceptsTaps() const override { return !m_disabled; }
    qreal paintOpacity() const override { return m_disabled ? 0.5 : 1; }

private:
    bool m_disabled = false;
};

}  // namespace vorna
