/*
 * Paints and measures a tappable tile made of an icon, a wrapped title over a wrapped subtitle and
 * a chevron, in one of three colour looks. Measuring and painting share textWidth() and the same
 * two fonts, so the height that heightForWidth() reports is the height the texts take when drawn.
 * New texts, another width or a changed appearance can all alter the wrapping, so each calls
 * updateGeometry() to make the parent layout ask for the height again. The colours are worked out
 * from the current theme at each paint and are not kept.
 */
#include "order_action_tile.h"

#include "core/theme/color_math.h"

#include <QPainter>
#include <QResizeEvent>

namespace vorna {

namespace {

constexpr int kTilePadX = 14;
constexpr int kTilePadY = 14;
constexpr int kTileGap = 12;
constexpr int kTileIcon = 28;
constexpr int kTileBoxIcon = 20;
constexpr int kTileBox = 40;
constexpr int kTileChevron = 20;
constexpr qreal kTileRadius = 12;
constexpr qreal kTileBoxRadius = 10;
constexpr qreal kTileTintOpacity = 0.14;
constexpr qreal kTileSubtitleOpacity = 0.75;
constexpr double kTileTitleContrast = 4.5;
constexpr qreal kTileDisabledOpacity = 0.4;

}  // namespace

// filled wins when both flags are set. The braces fill the struct by position (background, icon,
// subtitle, title, chevron, border), so two swapped values still compile but colour the wrong
// part.
OrderActionTileColors orderActionTileColors(const VornaTheme &theme, bool filled, bool highlighted)
{
    if (filled) {
        return {theme.primary, theme.accent, withOpacity(theme.accent, kTileSubtitleOpacity),
                theme.accent,  theme.accent, VornaColors::transparent};
    }
    if (highlighted) {
        // The tint laid over the surface.
        const QColor background = lerpColor(theme.surface, theme.accent, kTileTintOpacity);
        // The contrast is measured against the blended tint, because that is what the title is
        // drawn on. A ratio of exactly 4.5 still keeps primaryOnSurface.
        const QColor title = contrastRatio(theme.primaryOnSurface, background) >= kTileTitleContrast
                                 ? theme.primaryOnSurface
                                 : theme.textPrimary;
        return {background, theme.primaryOnSurface, theme.textSecondary,
                title,      theme.textMuted,        theme.accent};
    }
    return {theme.surface,     theme.primaryOnSurface, theme.textSecondary,
            theme.textPrimary, theme.textMuted,        VornaColors::transparent};
}

OrderActionTile::OrderActionTile(VornaIcon icon, Variant variant, std::function<void()> onTap,
                                 QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_icon(std::move(icon))
    , m_variant(variant)
{
    // The fixed vertical policy keeps a layout from stretching the tile beyond the height its
    // texts need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OrderActionTile::setTexts(const QString &title, const QString &subtitle)
{
    m_title = title;
    m_subtitle = subtitle;
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    updateGeometry();
    update();
}

OrderActionTileColors OrderActionTile::colors() const
{
    return orderActionTileColors(theme(), m_variant == Variant::filled,
                                 m_variant == Variant::highlighted);
}

qreal OrderActionTile::leadWidth() const
{
    return m_variant == Variant::filled ? kTileIcon : kTileBox;
}

// What remains after both paddings, the lead, the chevron and a gap on either side of the text. At
// 360 px a filled tile leaves 360 - 28 - 28 - 24 - 20 = 260, the other variants 248 because their
// lead is 40. The floor of 1 keeps a very narrow tile from wrapping in a zero or negative width.
int OrderActionTile::textWidth(int width) const
{
    return qMax(1, int(width - 2 * kTilePadX - leadWidth() - 2 * kTileGap - kTileChevron));
}

// The taller of the 40 px icon box and the two texts with 2 px between them, plus the padding
// above and below. Texts of 20 and 17 px make 39, so the box decides and the tile is 40 + 28 = 68
// high, which is also the least it can be.
int OrderActionTile::heightForWidth(int width) const
{
    const int available = textWidth(width);
    // The height of 100000 just leaves room for any wrapping, and black is arbitrary since colour
    // does not affect the metrics.
    const QRect title =
        QFontMetrics(fontOf(mdSemibold(Qt::black)))
            .boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, m_title);
    const QRect subtitle =
        QFontMetrics(fontOf(smRegular(Qt::black)))
            .boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, m_subtitle);
    return qMax(kTileBox, title.height() + 2 + subtitle.height()) + 2 * kTilePadY;
}

QSize OrderActionTile::sizeHint() const
{
    // At width 0 there is nothing to wrap in, so 360 takes its place.
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

QSize OrderActionTile::minimumSizeHint() const
{
    return {kTileBox * 3, heightForWidth(width() > 0 ? width() : 360)};
}

void OrderActionTile::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    // The wrapped texts need another height at another width.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

void OrderActionTile::appearanceChanged()
{
    // The fonts may differ in the new appearance, and with them the wrapped height.
    KitPressable::appearanceChanged();
    updateGeometry();
}

void OrderActionTile::paintEvent(QPaintEvent *)
{
    const OrderActionTileColors look = colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the first drawing call, so that the background and border fade along with the
    // content.
    if (!isTapEnabled())
        painter.setOpacity(kTileDisabledOpacity);
    // Half a pixel inwards, so that the 1 px border runs along pixel centres and is not cut off at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(look.border.alpha() > 0 ? QPen(look.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(look.background);
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
    paintFocusRing(painter, rect(), kTileRadius);

    const qreal midY = height() / 2.0;
    if (m_variant == Variant::filled) {
        paintVornaIcon(painter, QRectF(kTilePadX, midY - kTileIcon / 2.0, kTileIcon, kTileIcon),
                       m_icon, kTileIcon, look.icon);
    } else {
        const QRectF square(kTilePadX, midY - kTileBox / 2.0, kTileBox, kTileBox);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().primaryTint);
        painter.drawRoundedRect(square, kTileBoxRadius, kTileBoxRadius);
        paintVornaIcon(painter,
                       QRectF(square.center().x() - kTileBoxIcon / 2.0,
                              square.center().y() - kTileBoxIcon / 2.0, kTileBoxIcon, kTileBoxIcon),
                       m_icon, kTileBoxIcon, look.icon);
    }
    const qreal chevronX = width() - kTilePadX - kTileChevron;
    paintVornaIcon(painter, QRectF(chevronX, midY - kTileChevron / 2.0, kTileChevron, kTileChevron),
                   {QStringLiteral("chevron_right")}, kTileChevron, look.chevron);

    const qreal textX = kTilePadX + leadWidth() + kTileGap;
    const int available = textWidth(width());
    const QFont titleFont = fontOf(mdSemibold(look.title));
    const QFont subtitleFont = fontOf(smRegular(look.subtitle));
    const QRect titleBox = QFontMetrics(titleFont).boundingRect(QRect(0, 0, available, 100000),
                                                                Qt::TextWordWrap, m_title);
    const QRect subtitleBox =
        QFontMetrics(subtitleFont)
            .boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, m_subtitle);
    // Title, gap and subtitle are centred as one block: 39 px of text in a 68 px tile starts at 34
    // - 19.5 = 14.5.
    const qreal top = midY - (titleBox.height() + 2 + subtitleBox.height()) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(look.title);
    painter.drawText(QRectF(textX, top, available, titleBox.height()),
                     Qt::AlignLeft | Qt::TextWordWrap, m_title);
    painter.setFont(subtitleFont);
    painter.setPen(look.subtitle);
    painter.drawText(QRectF(textX, top + titleBox.height() + 2, available, subtitleBox.height()),
                     Qt::AlignLeft | Qt::TextWordWrap, m_subtitle);
}

}  // namespace vorna
