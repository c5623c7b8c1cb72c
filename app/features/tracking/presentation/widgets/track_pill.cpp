/*
 * Draws an icon and a label in one colour on a rounded fill. labelBox describes the label and the
 * space around it to WrappedLabelWidget, and heightForWidth adds a lower limit for the icon.
 * Painting uses the same helpers as the measuring, so the label is drawn in the space that was
 * reserved for it.
 */
#include "track_pill.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"

#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kTrackPillIcon = 14;

}  // namespace

TrackPill::TrackPill(Args args, QWidget *parent)
    : WrappedLabelWidget(parent)
    , m_args(std::move(args))
{
    setAccessibleName(m_args.label);
}

void TrackPill::setArgs(Args args)
{
    m_args = std::move(args);
    setAccessibleName(m_args.label);
    // A new label or text size changes the space needed, so the layout is asked to measure again;
    // a repaint alone would keep the old size.
    updateGeometry();
    update();
}

QColor TrackPill::fillColor() const
{
    return resolveColor(m_args.fill, theme());
}

QColor TrackPill::contentColor() const
{
    // Derived from the fill, so a change of the fill can change the content colour too.
    return readableOn(resolveColor(m_args.content, theme()), fillColor(), theme().textContrast);
}

WrappedLabelBox TrackPill::labelBox() const
{
    // across is the horizontal space the label can't use: padding, icon and gap on the left,
    // padding on the right. It has to match where paintEvent puts the label.
    return {.text = m_args.label,
            .font = fontOf(xsSemibold(contentColor())),
            .across = labelLeft() + Spacing::s10,
            .down = Spacing::s4};
}

qreal TrackPill::iconSize() const
{
    // Grows with the text: at a text scale of 1.5 the icon is 21 px.
    return kTrackPillIcon * textScale();
}

qreal TrackPill::labelLeft() const
{
    return Spacing::s10 + iconSize() + Spacing::s6;
}

int TrackPill::heightForWidth(int width) const
{
    // The icon with its padding may be taller than a line of text, so it sets the least height; at
    // scale 1 that is 14 plus the padding above and below.
    return std::max(WrappedLabelWidget::heightForWidth(width),
                    int(std::ceil(iconSize())) + 2 * Spacing::s4);
}

void TrackPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const WrappedLabelBox label = labelBox();
    // Fully rounded on one line; wrapped, rounded as much as one line would be.
    const qreal radius = std::min(box.height(), qreal(heightForWidth(label.naturalWidth()))) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, radius, radius);
    const QColor content = contentColor();
    const qreal icon = iconSize();
    // The icon is centred on the full height, so it sits beside the middle of a wrapped label, not
    // its first line.
    const QRectF iconBox(Spacing::s10, (box.height() - icon) / 2, icon, icon);
    paintVornaIcon(painter, iconBox, m_args.icon, icon, content);
    painter.setPen(content);
    drawCentredWordWrapped(painter, m_args.label, label.font, {labelLeft(), 0},
                           label.labelWidth(width()), box.height(),
                           labelPitch(label.font, m_args.label));
}

}  // namespace vorna
