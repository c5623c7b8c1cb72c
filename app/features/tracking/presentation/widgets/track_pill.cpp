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
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_args.label);
}

void TrackPill::setArgs(Args args)
{
    m_args = std::move(args);
    setAccessibleName(m_args.label);
    updateGeometry();
    update();
}

QColor TrackPill::fillColor() const
{
    return resolveColor(m_args.fill, theme());
}

QColor TrackPill::contentColor() const
{
    return readableOn(resolveColor(m_args.content, theme()), fillColor(), theme().textContrast);
}

QSize TrackPill::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(xsSemibold(contentColor())));
    const qreal icon = kTrackPillIcon * textScale();
    const qreal width =
        Spacing::s10 + icon + Spacing::s6 + metrics.horizontalAdvance(m_args.label) + Spacing::s10;
    const qreal height = std::max(icon, metrics.height()) + 2 * Spacing::s4;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void TrackPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor content = contentColor();
    const qreal icon = kTrackPillIcon * textScale();
    const QRectF iconBox(Spacing::s10, (box.height() - icon) / 2, icon, icon);
    paintVornaIcon(painter, iconBox, m_args.icon, icon, content);
    painter.setFont(fontOf(xsSemibold(content)));
    painter.setPen(content);
    const QRectF textBox(iconBox.right() + Spacing::s6, 0,
                         box.width() - iconBox.right() - Spacing::s6 - Spacing::s10, box.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_args.label);
}

}  // namespace vorna
