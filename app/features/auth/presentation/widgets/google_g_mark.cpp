#include "google_g_mark.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

// Google's brand colours: the mark is Google's and keeps them in every theme.
constexpr QRgb kGoogleBlue = 0xFF4285F4;
constexpr QRgb kGoogleGreen = 0xFF34A853;
constexpr QRgb kGoogleYellow = 0xFFFBBC05;
constexpr QRgb kGoogleRed = 0xFFEA4335;

}  // namespace

GoogleGMark::GoogleGMark(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(size, size);
}

void GoogleGMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal stroke = side * 0.2;
    const QRectF ring = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                            .adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const auto arc = [&](QRgb colour, qreal startDegrees, qreal spanDegrees) {
        painter.setPen(QPen(QColor::fromRgba(colour), stroke, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, int(startDegrees * 16), int(spanDegrees * 16));
    };
    // Counter-clockwise from the bar on the right: blue, then red at the top, yellow on the
    // left, green at the bottom.
    arc(kGoogleRed, 40, 100);
    arc(kGoogleYellow, 140, 80);
    arc(kGoogleGreen, 220, 100);
    arc(kGoogleBlue, 320, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kGoogleBlue));
    const QPointF centre = ring.center();
    painter.drawRect(
        QRectF(centre.x(), centre.y() - stroke / 2, ring.width() / 2 + stroke / 2, stroke));
}

}  // namespace vorna
