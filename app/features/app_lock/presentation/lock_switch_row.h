#pragma once

#include "core/frame/vorna_card.h"
#include "l10n/text_key.h"

#include <functional>

namespace vorna {

class CusAdaptiveSwitch;

// A card with a setting's title, its explanation and its switch.
class LockSwitchRow final : public QWidget
{
    Q_OBJECT

public:
    LockSwitchRow(TextKey title, TextKey subtitle, std::function<void(bool)> onChanged,
                  QWidget *parent = nullptr);

    CusAdaptiveSwitch *toggle() const { return m_switch; }
    void setValue(bool on);

private:
    VornaCard *m_card;
    CusAdaptiveSwitch *m_switch;
};

}  // namespace vorna
