#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

namespace vorna {

class CusAdaptiveSwitch;
class KitText;

// One setting of the accessibility page, read by screen readers as one element: an icon in
// a small square tile, the title, a hint line and a switch. The switch shows on while the
// app's flag or the device's value is on. While the device has it on, the hint says so and
// the row neither reacts nor takes focus; otherwise a tap on the row or its switch asks for
// the opposite of the app's flag.
class SettingSwitchRow final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        // The texts by their keys; onInDevice replaces the hint while the device has it on.
        TextKey title{};
        TextKey hint{};
        TextKey onInDevice{};
        std::function<void(bool)> onChanged{};
        // A thin divider under the row (every row of a card but the last).
        bool divider = false;
    };

    explicit SettingSwitchRow(Args args, QWidget *parent = nullptr);

    void setValues(bool appOn, bool deviceOn);

    bool appOn() const { return m_appOn; }
    bool deviceOn() const { return m_deviceOn; }
    CusAdaptiveSwitch *toggle() const { return m_switch; }
    QString hintShown() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return m_appOn || m_deviceOn; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    void refresh();

    Args m_args;
    KitText *m_title;
    KitText *m_hint;
    CusAdaptiveSwitch *m_switch;
    QString m_hintText;
    QString m_onInDeviceText;
    bool m_appOn = false;
    bool m_deviceOn = false;
};

}  // namespace vorna
