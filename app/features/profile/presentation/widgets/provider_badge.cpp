/*
 * Paints a fixed-size rounded square with a centred letter, reading the theme at each paint so
 * that a repaint picks up new colours.
 */
#include "provider_badge.h"

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kProviderBadgeSide = 32;
constexpr qreal kProviderBadgeRadius = 8;

}  // namespace

ProviderBadge::ProviderBadge(QString letter, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
{
    setFixedSize(kProviderBadgeSide, kProviderBadgeSide);
}

void ProviderBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surfaceSubtle);
    painter.drawRoundedRect(QRectF(rect()), kProviderBadgeRadius, kProviderBadgeRadius);
    const TextStyle style = mdSemibold(theme.textPrimary);
    painter.setFont(style.font());
    // The pen was switched off for the square's fill, and text is drawn with the pen, so without
    // this line the letter would not appear.
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}

}  // namespace vorna
