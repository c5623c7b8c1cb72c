#pragma once

#include "core/widget/kit/kit_pressable.h"

#include "core/text/cus_text_style.h"
#include "l10n/text_key.h"

namespace vorna {

// One of the customers page's two tabs: its label, in the accent colour with a 3 px line
// under it while it is the one shown.
class CustomersTabButton final : public KitPressable
{
    Q_OBJECT

public:
    CustomersTabButton(TextKey label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const QString &label() const { return m_label; }

    QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }
    std::optional<bool> accessibleChecked() const override { return m_selected; }

    // A label too long for the width wraps onto a second line, and the tab grows with it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextStyle labelStyle() const;

    TextKey m_key;
    QString m_label;
    bool m_selected = false;
};

}  // namespace vorna
