#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

namespace vorna {

class KitText;

// One answer card of "who supplied it": a radio mark before its text, the accent border while
// selected. A radio button on the accessibility tree.
class SupplierChoice final : public KitPressable
{
    Q_OBJECT

public:
    SupplierChoice(TextKey text, bool selected, std::function<void()> onTap,
                   QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    std::optional<bool> accessibleChecked() const override { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextKey m_key;
    KitText *m_text;
    bool m_selected;
};

}  // namespace vorna
