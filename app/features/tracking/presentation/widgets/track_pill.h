#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/kit/wrapped_label_widget.h"

namespace vorna {

// A fully rounded pill with an icon at 14 px and a label in xsSemibold, both in one colour
// (made readable on the fill): the tracking sheet's chips and the fleet's status pills. As wide
// as its label where there is room; narrower, the label wraps between words.
class TrackPill final : public WrappedLabelWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString label{};
        ColorRole fill = ColorRole::surfaceMuted;
        ColorRole content = ColorRole::textSecondary;
    };

    explicit TrackPill(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    void setArgs(Args args);
    QColor fillColor() const;
    QColor contentColor() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    WrappedLabelBox labelBox() const override;

private:
    qreal iconSize() const;
    // From the left edge to the label.
    qreal labelLeft() const;

    Args m_args;
};

}  // namespace vorna
