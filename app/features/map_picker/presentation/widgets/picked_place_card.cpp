/*
 * Paints a bordered card with a pin icon on the left and two text lines, title over coordinates,
 * beside it. setPlace stores both strings and repaints. The size hint and the painting work from
 * the same constants, styles and text scale, so a change to the layout in one must be matched in
 * the other.
 */
#include "picked_place_card.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kPlaceCardRadius = 14;
constexpr int kPlaceCardPadding = 14;
constexpr int kPlaceCardIcon = 28;
constexpr int kPlaceCardGap = 12;
constexpr int kPlaceCardLineGap = 2;

TextStyle placeTitleStyle(const VornaTheme &theme)
{
    return mdSemibold(theme.textPrimary);
}

TextStyle placeCoordinatesStyle(const VornaTheme &theme)
{
    return withTabularNums(smRegular(theme.textSecondary));
}

}  // namespace

PickedPlaceCard::PickedPlaceCard(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only a repaint is requested, since neither size hint depends on the strings. Both also go to
// assistive tools as name and description.
void PickedPlaceCard::setPlace(const QString &title, const QString &coordinates)
{
    m_title = title;
    m_coordinates = coordinates;
    setAccessibleName(title);
    setAccessibleDescription(coordinates);
    update();
}

QSize PickedPlaceCard::sizeHint() const
{
    const VornaTheme &colors = theme();
    // The taller of text block and icon decides: with line heights of 24 and 20 at scale 1, the
    // text needs 46 against the icon's 28, so the height is 46 + 28 = 74.
    const qreal lines = placeTitleStyle(colors).lineHeight(textScale()) + kPlaceCardLineGap +
                        placeCoordinatesStyle(colors).lineHeight(textScale());
    const qreal icon = kPlaceCardIcon * textScale();
    return {280, qCeil(qMax(lines, icon)) + 2 * kPlaceCardPadding};
}

QSize PickedPlaceCard::minimumSizeHint() const
{
    return {kPlaceCardIcon * 4, sizeHint().height()};
}

void PickedPlaceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // Half a pixel in, so the one-pixel border lies wholly inside the widget rather than being cut
    // at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, kPlaceCardRadius, kPlaceCardRadius);

    const qreal iconSize = kPlaceCardIcon * textScale();
    const QRectF icon(kPlaceCardPadding, (height() - iconSize) / 2, iconSize, iconSize);
    paintVornaIcon(painter, icon, {.name = QStringLiteral("location_on")}, iconSize,
                   readableOn(colors.primaryOnSurface, colors.surface, colors.markContrast));

    const TextStyle titleStyle = placeTitleStyle(colors);
    const TextStyle lineStyle = placeCoordinatesStyle(colors);
    const qreal titleHeight = titleStyle.lineHeight(textScale());
    const qreal lineHeight = lineStyle.lineHeight(textScale());
    const qreal left = icon.right() + kPlaceCardGap;
    // At width 280 and scale 1 the text starts at 14 + 28 + 12 = 54 and gets 280 - 54 - 14 = 212;
    // a card too narrow for text gets 0, not a negative width.
    const qreal textWidth = qMax(0.0, width() - left - kPlaceCardPadding);
    const qreal top = (height() - titleHeight - kPlaceCardLineGap - lineHeight) / 2;

    const QFont titleFont = fontOf(titleStyle);
    painter.setFont(titleFont);
    painter.setPen(readableOn(titleStyle.color, colors.surface, colors.textContrast));
    painter.drawText(QRectF(left, top, textWidth, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, int(textWidth)));
    painter.setFont(fontOf(lineStyle));
    painter.setPen(readableOn(lineStyle.color, colors.surface, colors.textContrast));
    painter.drawText(QRectF(left, top + titleHeight + kPlaceCardLineGap, textWidth, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_coordinates);
}

}  // namespace vorna
