/*
 * Draws a pill-shaped label whose ink is derived from its own fill. The tone picks a fill and a
 * candidate ink, readableOn settles the ink against that fill, and the resulting text style feeds
 * both measuring and painting. Colours and text are looked up on each call, so a repaint follows
 * the theme in force.
 */
#include "claim_chip.h"

#include "core/theme/app_theme.h"
#include "core/theme/readable_color.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kClaimChipPaddingX = 10;
constexpr int kClaimChipPaddingY = 4;
constexpr qreal kClaimChipWash = 0.12;

}  // namespace

ClaimChip::ClaimChip(TextKey text, Tone tone, QWidget *parent)
    : KitWidget(parent)
    , m_text(std::move(text))
    , m_tone(tone)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ClaimChip::text() const
{
    return m_text.read(this).value_or(QString());
}

QColor ClaimChip::fillColor() const
{
    switch (m_tone) {
    case Tone::success:
        // Blended onto the surface here, so that textColor() compares the ink with the colour
        // really painted.
        return composeOver(withOpacity(VornaColors::successDark, kClaimChipWash), theme().surface);
    case Tone::danger:
        return theme().dangerTint;
    case Tone::accent:
        return theme().accentTint;
    case Tone::muted:
        return theme().surfaceMuted;
    }
    return theme().surfaceMuted;
}

QColor ClaimChip::textColor() const
{
    QColor ink = theme().textSecondary;
    switch (m_tone) {
    case Tone::success:
        ink = VornaColors::successDark;
        break;
    case Tone::danger:
        ink = theme().danger;
        break;
    case Tone::accent:
        ink = theme().onAccentTint;
        break;
    case Tone::muted:
        break;
    }
    return readableOn(ink, fillColor(), theme().textContrast);
}

TextStyle ClaimChip::textStyle() const
{
    return xsSemibold(textColor());
}

QSize ClaimChip::sizeHint() const
{
    const QFontMetrics metrics(fontOf(textStyle()));
    // The taller of the scaled line height and the font's own height, so glyphs are not cut. A 16
    // px line gives 16 + 2 * 4 = 24 px.
    const int lineHeight =
        qMax(qCeil(textStyle().lineHeight(textScale())), metrics.height());
    return {metrics.horizontalAdvance(text()) + 2 * kClaimChipPaddingX,
            lineHeight + 2 * kClaimChipPaddingY};
}

void ClaimChip::readTextKeys()
{
    setAccessibleName(text());
    // The fixed size policy takes sizeHint() as the exact size, so a new text needs a new layout
    // pass.
    updateGeometry();
}

void ClaimChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    const QRectF box(rect());
    // Half the height as radius gives round ends, 12 px at a height of 24.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontOf(textStyle()));
    painter.setPen(textColor());
    painter.drawText(box, Qt::AlignCenter, text());
}

}  // namespace vorna
