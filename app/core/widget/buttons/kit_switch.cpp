/*
 * Draws a pill track with a round thumb, both driven by the progress() that KitToggle animates.
 * thumbX() turns progress into a position and trackColor() into a blend, so thumb and track move
 * in step. The geometry is fixed at construction and sets the widget's size. Painting goes from
 * back to front: focus ring, track, optional shadow, thumb.
 */
#include "kit_switch.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_ink.h"

#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

KitSwitch::KitSwitch(Geometry geometry, bool value, OnChanged onChanged, int durationMs,
                     QEasingCurve curve, QWidget *parent)
    : KitToggle(value, std::move(onChanged), durationMs, curve, parent)
    , m_geometry(geometry)
{
    setFixedSize(geometry.track);
}

// Interpolates between the two resting places: with a 52 px track, padding 3 and thumb 22 they are
// 3 and 27, so half progress gives 15.
qreal KitSwitch::thumbX() const
{
    const qreal left = m_geometry.padding;
    const qreal right = m_geometry.track.width() - m_geometry.padding - m_geometry.thumb;
    return left + (right - left) * progress();
}

QColor KitSwitch::onTrackColor(const VornaTheme &theme)
{
    return KitInk::onSurfaces(theme, theme.primary, theme.markContrast);
}

QColor KitSwitch::trackColor() const
{
    // Off, the track is a control boundary on the card or page.
    return lerpColor(KitInk::controlEdge(theme()), onTrackColor(theme()), progress());
}

void KitSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so a subclass's opacity fades the focus ring along with the
    // switch.
    painter.setOpacity(paintOpacity());
    paintFocusRing(painter, QRectF(rect()), height() / 2.0);
    // With keyboard focus the ring takes the outer edge and the switch draws inside it.
    if (showsFocusRing()) {
        const qreal inset = st::focusRing.width + 1;
        // One factor for both axes keeps the thumb round; a height of 28 and an inset of 3 give 22
        // / 28, about 0.79. The translations around it keep the switch centred.
        const qreal factor = (height() - 2 * inset) / qreal(height());
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(factor, factor);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    const QRectF track(QPointF(0, 0), QSizeF(m_geometry.track));
    QPainterPath shape;
    shape.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.fillPath(shape, trackColor());
    const QRectF thumb(thumbX(), (track.height() - m_geometry.thumb) / 2, m_geometry.thumb,
                       m_geometry.thumb);
    painter.setPen(Qt::NoPen);
    if (m_geometry.thumbShadow) {
        // Black at 20 %, 1 px down, blur 2: two soft rings stand in for the blur.
        painter.setBrush(VornaColors::thumbShadowOuter);
        // The outer ring reaches 1 px beyond the inner one and goes first, so the darkness builds
        // up towards the thumb.
        painter.drawEllipse(thumb.translated(0, 1).adjusted(-1, -1, 1, 1));
        painter.setBrush(VornaColors::thumbShadowInner);
        painter.drawEllipse(thumb.translated(0, 1));
    }
    painter.setBrush(theme().surface);
    painter.drawEllipse(thumb);
}

}  // namespace vorna
