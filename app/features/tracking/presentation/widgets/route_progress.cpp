/*
 * Shows a fraction as a bar with a thumb at its end and animates changes. m_fraction is the value
 * last asked for and m_shown the one being drawn; setFraction moves the first at once and lets
 * m_motion bring the second after it, with a repaint at each change. Painting reads only m_shown.
 */
#include "route_progress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr int kRouteProgressTrack = 4;
constexpr int kRouteProgressMs = 600;
constexpr qreal kRouteProgressIcon = 13;

}  // namespace

RouteProgress::RouteProgress(double fraction, VornaIcon icon, QWidget *parent)
    : KitWidget(parent)
    , m_fraction(heldFraction(fraction))
    , m_shown(m_fraction)
    , m_icon(std::move(icon))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("route-progress"));
    m_motion.setParent(this);
    m_motion.setDuration(kRouteProgressMs);
    m_motion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
}

double RouteProgress::heldFraction(double fraction)
{
    // Checked before the clamp, since clamp hands a NaN back unchanged and it would reach the
    // drawing coordinates.
    if (!std::isfinite(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

void RouteProgress::setFraction(double fraction)
{
    const double next = heldFraction(fraction);
    // Compared with the target, not with the drawn value, so repeating a fraction during the
    // motion doesn't restart it.
    if (next == m_fraction)
        return;
    m_fraction = next;
    m_motion.stop();
    // The old motion is already stopped, so it can't overwrite the value set here.
    if (reducedMotion()) {
        m_shown = next;
        update();
        return;
    }
    // Starts from what is on screen, so a new fraction arriving in mid-motion continues without a
    // jump.
    m_motion.setStartValue(m_shown);
    m_motion.setEndValue(next);
    m_motion.start();
}

void RouteProgress::setIcon(VornaIcon icon)
{
    m_icon = std::move(icon);
    update();
}

qreal RouteProgress::thumbLeft() const
{
    // The thumb's own width is taken off the travel so that it stays inside at 1: a width of 200
    // at 0.5 gives 178 × 0.5 = 89.
    return (width() - kThumb) * m_shown;
}

void RouteProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const qreal y = (height() - kRouteProgressTrack) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.borderStrong);
    painter.drawRoundedRect(QRectF(0, y, width(), kRouteProgressTrack), 2, 2);
    painter.setBrush(colors.primary);
    // The bar ends under the thumb's centre: for the same 200 px at 0.5 it is 11 + 89 = 100 long.
    const qreal bar = kThumb / 2.0 + (width() - kThumb) * m_shown;
    painter.drawRoundedRect(QRectF(0, y, bar, kRouteProgressTrack), 2, 2);
    const QRectF thumb(thumbLeft(), (height() - kThumb) / 2.0, kThumb, kThumb);
    painter.drawEllipse(thumb);
    paintVornaIcon(painter, thumb, m_icon, kRouteProgressIcon,
                   labelOn(colors.primary, colors.onAccent));
}

}  // namespace vorna
