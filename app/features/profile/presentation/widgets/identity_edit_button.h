#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// The identity card's full-width outlined button, drawn in the readable white of the brand
// background; its label wraps when the card is narrow.
class IdentityEditButton final : public KitPressable
{
    Q_OBJECT

public:
    explicit IdentityEditButton(std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(const QString &label);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;
    QRect textBox(int width, int height) const;

    QString m_label;
};

}  // namespace vorna
