#pragma once

#include "core/widget/kit/kit_widget.h"

class QBoxLayout;

namespace vorna {

// The look the tracking cards share: the card surface, corner radius 12 and a soft shadow,
// with inner spacing of 4 % of the window's width.
class TrackingCard : public KitWidget
{
    Q_OBJECT

public:
    explicit TrackingCard(bool row, QWidget *parent = nullptr);

    QBoxLayout *boxLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QBoxLayout *m_layout;
};

// Paints the card's shadow and surface in box.
void paintTrackingCardFrame(QPainter &painter, const QRectF &box, const QColor &surface);

}  // namespace vorna
