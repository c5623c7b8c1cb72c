#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

namespace vorna {

// A tab of the loyalty page's header strip: its label in the header's text colour, underlined
// (3 px) while selected and at 72 % opacity while not; a button with its selected state on
// the accessibility tree.
class LoyaltyTab final : public KitPressable
{
    Q_OBJECT

public:
    LoyaltyTab(TextKey label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString label() const { return m_text; }

    std::optional<bool> accessibleChecked() const override { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;
    void appearanceChanged() override;

private:
    TextKey m_label;
    QString m_text;
    bool m_selected = false;
};

}  // namespace vorna
