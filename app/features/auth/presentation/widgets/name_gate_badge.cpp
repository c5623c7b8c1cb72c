/*
 * Paints a translucent disc with a check mark on it, taking its colours from the theme at each
 * paint and letting mouse events through.
 */
#include "name_gate_badge.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kNameBadgeSide = 72;
constexpr qreal kNameBadgeIcon = 40;
constexpr qreal kNameBadgeWash = 0.16;

}  // namespace

NameGateBadge::NameGateBadge(QWidget *parent)
    : QWidget(parent)
{
    // The fixed square keeps the ellipse drawn over rect() a circle.
    setFixedSize(kNameBadgeSide, kNameBadgeSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NameGateBadge::paintEvent(QPaintEvent *)
{
    // The badge stands on the brand; its check is made readable on the washed circle.
    const VornaTheme &theme = VornaTheme::of(this);
    const QColor wash = withOpacity(theme.accent, kNameBadgeWash);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(QRectF(rect()));
    // The wash is translucent, so the contrast is measured against its blend with the primary
    // colour. The result holds only while the badge stands on that colour.
    paintVornaIcon(painter, QRectF(rect()), VornaIcon{QStringLiteral("check")}, kNameBadgeIcon,
                   readableOn(theme.accent, composeOver(wash, theme.primary), theme.markContrast));
}

}  // namespace vorna
