#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QVariantAnimation>

namespace vorna {

// How much of the route is behind the agent: a 4 px track across the width, a bar from the
// left and a 22 px round thumb with the vehicle's icon, moving to a new fraction over 600 ms.
class RouteProgress final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kThumb = 22;

    RouteProgress(double fraction, VornaIcon icon, QWidget *parent = nullptr);

    // Held within 0 and 1; not a number or infinite counts as 0.
    static double heldFraction(double fraction);

    void setFraction(double fraction);
    void setIcon(VornaIcon icon);
    double fraction() const { return m_fraction; }
    // Where the thumb's left edge is drawn now.
    qreal thumbLeft() const;
    QVariantAnimation &motion() { return m_motion; }

    QSize sizeHint() const override { return {200, kThumb}; }
    QSize minimumSizeHint() const override { return {kThumb, kThumb}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    double m_shown;
    VornaIcon m_icon;
    QVariantAnimation m_motion;
};

}  // namespace vorna
