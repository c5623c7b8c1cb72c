#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <optional>

namespace vorna {

// A full-width button with rounded ends: an optional icon from the icon font before a
// semi-bold label, centred. Filled in its colour (the label readable on it), or outlined
// in it on the surface below.
class IconLabelButton final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        QString label{};
        VornaIcon icon{};
        ColorRole color = ColorRole::accent;
        bool outlined = false;
        int minHeight = 50;
        // null: fully rounded.
        std::optional<qreal> radius{};
    };

    IconLabelButton(Args args, std::function<void()> onTap, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    void setArgs(Args args);
    // The colours it paints with now.
    QColor fillColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TextStyle labelStyle() const;
    qreal iconSide() const;
    qreal contentWidth() const;

    Args m_args;
};

}  // namespace vorna
