#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "l10n/text_key.h"

#include <functional>
#include <optional>
#include <utility>

namespace vorna {

// A flat button that is only its label, semi-bold in the primary colour as it reads on a
// surface, with a pill of padding around it for the tap and the focus ring. Narrower than its
// label, it wraps the label between words, each line centred.
class VornaTextButton final : public KitPressable
{
    Q_OBJECT

public:
    VornaTextButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    // The label by its key, read where the button stands and on every language change.
    VornaTextButton(TextKey label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    // A label not read by key; it replaces the key.
    void setLabel(const QString &label);
    // The label's colour, made readable on background (default: the primary colour on a
    // surface).
    void setColors(ColorRole label, ColorRole background);
    // What the button stands on where that is not a role of the theme (a tinted card), read
    // when it paints; the label is made readable there.
    void setGround(std::function<QColor()> ground);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void readTextKeys() override;

private:
    TextStyle labelStyle() const;
    qreal lineHeight() const;
    void showLabel(const QString &label);

    QString m_label;
    TextKey m_key;
    std::optional<std::pair<ColorRole, ColorRole>> m_colors;
    std::function<QColor()> m_ground;
};

}  // namespace vorna
