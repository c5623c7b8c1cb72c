#pragma once

#include "kit_switch.h"

namespace vorna {

// The pill switch: 44 × 26, a shadowed thumb that eases out over 200 ms.
class VornaPillSwitch final : public KitSwitch
{
    Q_OBJECT

public:
    VornaPillSwitch(bool value, OnChanged onChanged, QWidget *parent = nullptr);
};

}  // namespace vorna
