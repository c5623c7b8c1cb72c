#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

class KitGlyph;
class KitText;

// A choice of the payment page with a title and a subtitle. A method (one of an exclusive
// group, a radio button to screen readers) has its icon first and a check circle at its
// end, filled and with an accent border while selected; a check box has its box first.
class PaymentChoiceCard final : public KitPressable
{
    Q_OBJECT

public:
    enum class Kind { method, checkBox };

    PaymentChoiceCard(Kind kind, VornaIcon icon, std::function<void()> onTap,
                      QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString title() const;

    QAccessible::Role accessibleRole() const override
    {
        return m_kind == Kind::method ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    std::optional<bool> accessibleChecked() const override { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Kind m_kind;
    KitText *m_title;
    KitText *m_subtitle;
    KitGlyph *m_on;
    KitGlyph *m_off;
    bool m_selected = false;
};

}  // namespace vorna
