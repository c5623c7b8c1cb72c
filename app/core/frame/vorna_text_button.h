#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <optional>
#include <utility>

namespace vorna {

// A flat button that is only its label, semi-bold in the primary colour as it reads on a
// surface, with a pill of padding around it for the tap and the focus ring.
class VornaTextButton final : public KitPressable
{
    Q_OBJECT

public:
    VornaTextButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void setLabel(const QString &label);
    // The label's colour, made readable on background (default: the primary colour on a
    // surface).
    void setColors(ColorRole label, ColorRole background);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;

    QString m_label;
    std::optional<std::pair<ColorRole, ColorRole>> m_colors;
};

}  // namespace vorna
