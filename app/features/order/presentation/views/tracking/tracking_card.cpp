/*
 * Gives the tracking cards their common frame and box layout. Subclasses fill boxLayout(), the
 * margins are set when the card is shown, and painting goes through a free function that can frame
 * any box.
 */
#include "tracking_card.h"

#include "core/theme/kit_metrics.h"

#include <QBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kTrackingCardRadius = Radius::r12;
constexpr qreal kTrackingCardInset = 0.04;

}  // namespace

void paintTrackingCardFrame(QPainter &painter, const QRectF &box, const QColor &surface)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Black at 9 % one pixel down, softened by two rings.
    for (int ring = 0; ring < 3; ++ring) {
        // Integer division fades the rings: alpha 23, then 11, then 7, each ring half a pixel
        // wider than the one before.
        painter.setBrush(QColor(0, 0, 0, 23 / (ring + 1)));
        painter.drawRoundedRect(
            box.adjusted(-ring * 0.5, 1 - ring * 0.5, ring * 0.5, 1 + ring * 0.5),
            kTrackingCardRadius, kTrackingCardRadius);
    }
    painter.setBrush(surface);
    painter.drawRoundedRect(box, kTrackingCardRadius, kTrackingCardRadius);
    painter.restore();
}

TrackingCard::TrackingCard(bool row, QWidget *parent)
    : KitWidget(parent)
    , m_layout(new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    m_layout->setSpacing(Spacing::s12);
}

void TrackingCard::showEvent(QShowEvent *event)
{
    // A window 1000 wide gives margins of 40.
    const int inset = window() ? int(window()->width() * kTrackingCardInset) : Spacing::s16;
    m_layout->setContentsMargins(inset, inset, inset, inset);
    KitWidget::showEvent(event);
}

void TrackingCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The outermost shadow ring reaches 1 pixel past each side and 2 below, so the box is drawn in
    // by that much to keep the shadow from being cut off.
    paintTrackingCardFrame(painter, QRectF(rect()).adjusted(1, 0, -1, -2), theme().surface);
}

}  // namespace vorna
