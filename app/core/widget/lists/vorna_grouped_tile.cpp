/*
 * Draws one tappable row and works out where its parts go. layoutFor turns a width into rectangles
 * and a height; the size hints, the rectangle getters and paintContent read from it, so measuring
 * and painting agree. The painting is done by a child laid over the ink well, which calls back
 * into paintContent. Layouts are kept by width until the last-row flag, the appearance, the parent
 * or the text scale changes, and a change to anything else they are worked out from must clear
 * them too.
 */
#include "vorna_grouped_tile.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/vorna_ink_well.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace vorna {

namespace {

// The widths whose layouts a row keeps.
constexpr std::size_t kKeptLayouts = 3;

}  // namespace

namespace {

// The painted row above the ink; taps go through to the ink well.
class TileContent final : public QWidget
{
public:
    explicit TileContent(const VornaGroupedTile *tile)
        : m_tile(tile)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_tile->paintContent(painter);
    }

private:
    const VornaGroupedTile *m_tile;
};

}  // namespace

VornaGroupedTile::VornaGroupedTile(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    // Maximum makes the hinted height a ceiling, so spare room in a column does not stretch the
    // row.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // onTap is read from m_args because args has been moved from by now. TileContent only stores
    // the pointer here, so it may be given a tile still under construction.
    m_ink = new VornaInkWell({.onTap = m_args.onTap}, new TileContent(this), this);
    m_ink->setAccessibleName(m_args.title);
    m_ink->setAccessibleDescription(m_args.subtitle);
    // Focus given to the row lands on the ink well.
    setFocusProxy(m_ink);
}

TextStyle VornaGroupedTile::titleStyle() const
{
    TextStyle style = mdMedium(theme().textPrimary);
    style.size = 15;
    // The height is a ratio to the size: 15 times 20/15 gives lines of 20.
    style.height = 20.0 / 15.0;
    return style;
}

TextStyle VornaGroupedTile::subtitleStyle() const
{
    return xsRegular(theme().textMuted);
}

// The height of text wrapped at width: its lines at the style's line height.
int VornaGroupedTile::textBlockHeight(const TextStyle &style, int width, const QString &text) const
{
    const QFont font = fontOf(style);
    const QFontMetrics metrics(font);
    // The rectangle is far taller than a row's text, so the width alone decides where lines break.
    const int wrapped =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    // The font's own spacing serves only to count lines. A wrapped height of 36 at a spacing of 18
    // is 2 lines, and at a style line height of 20 the block is 40 high. An empty text still
    // counts as one line.
    const int lines = qMax(1, qRound(qreal(wrapped) / metrics.lineSpacing()));
    return lines * qMax(metrics.height(), qCeil(style.lineHeight(textScale())));
}

VornaGroupedTile::Layout VornaGroupedTile::layoutFor(int width) const
{
    // A kept layout is found by width alone, so whatever else it depends on has to clear the list
    // when it changes.
    for (const auto &[known, layout] : m_layouts) {
        if (known == width)
            return layout;
    }
    Layout layout;
    const int textLeft =
        st::groupedTile.horizontalPadding + st::groupedTile.iconBox + st::groupedTile.gap;
    const int chevronLeft = width - st::groupedTile.horizontalPadding - st::groupedTile.chevron;
    // At least 1, so that a row narrower than its fixed parts still wraps its text at a positive
    // width.
    const int textWidth = qMax(1, chevronLeft - st::groupedTile.gap - textLeft);
    const int titleHeight = textBlockHeight(titleStyle(), textWidth, m_args.title);
    const int subtitleHeight = m_args.subtitle.isEmpty()
                                   ? 0
                                   : textBlockHeight(subtitleStyle(), textWidth, m_args.subtitle);
    const int textHeight =
        titleHeight + (subtitleHeight ? st::groupedTile.subtitleGap + subtitleHeight : 0);
    // The taller of icon and text sets the content height, and the other is centred in it. With an
    // icon box of 40 and a text of 20, the text starts 10 below the top padding.
    const int content = qMax(st::groupedTile.iconBox, textHeight);
    // The extra pixel is the divider's, which is why setLast has to forget the layouts.
    layout.height = content + 2 * st::groupedTile.verticalPadding + (m_args.isLast ? 0 : 1);
    const int textTop = st::groupedTile.verticalPadding + (content - textHeight) / 2;
    layout.iconTile =
        QRect(st::groupedTile.horizontalPadding,
              st::groupedTile.verticalPadding + (content - st::groupedTile.iconBox) / 2,
              st::groupedTile.iconBox, st::groupedTile.iconBox);
    layout.title = QRect(textLeft, textTop, textWidth, titleHeight);
    if (subtitleHeight)
        layout.subtitle = QRect(textLeft, textTop + titleHeight + st::groupedTile.subtitleGap,
                                textWidth, subtitleHeight);
    layout.chevron = QRect(
        chevronLeft, st::groupedTile.verticalPadding + (content - st::groupedTile.chevron) / 2,
        st::groupedTile.chevron, st::groupedTile.chevron);
    // The scale is noted with the first layout after a clearing; event compares it when the row is
    // shown.
    if (m_layouts.empty())
        m_layoutScale = textScale();
    // The layout added first makes way, so a fourth width pushes out the oldest of three.
    if (m_layouts.size() == kKeptLayouts)
        m_layouts.erase(m_layouts.begin());
    m_layouts.emplace_back(width, layout);
    return layout;
}

QRect VornaGroupedTile::iconTileRect() const
{
    return layoutFor(width()).iconTile;
}

QRect VornaGroupedTile::titleRect() const
{
    return layoutFor(width()).title;
}

QRect VornaGroupedTile::subtitleRect() const
{
    return layoutFor(width()).subtitle;
}

QRect VornaGroupedTile::chevronRect() const
{
    return layoutFor(width()).chevron;
}

int VornaGroupedTile::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

QSize VornaGroupedTile::sizeHint() const
{
    // Before the row has a width, 360 stands in for it.
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

QSize VornaGroupedTile::minimumSizeHint() const
{
    // Leaves 24 pixels for the text between the two gaps.
    return {2 * st::groupedTile.horizontalPadding + st::groupedTile.iconBox +
                2 * st::groupedTile.gap + st::groupedTile.chevron + 24,
            heightForWidth(240)};
}

void VornaGroupedTile::paintContent(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const Layout layout = layoutFor(width());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryTint);
    painter.drawRoundedRect(QRectF(layout.iconTile), st::groupedTile.iconRadius,
                            st::groupedTile.iconRadius);
    paintVornaIcon(painter, layout.iconTile, m_args.icon, st::groupedTile.icon,
                   colors.primaryOnSurface);
    const TextStyle title = titleStyle();
    painter.setFont(fontOf(title));
    painter.setPen(title.color);
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     m_args.title);
    // Without a subtitle the rectangle stays a default QRect, which is empty.
    if (!layout.subtitle.isEmpty()) {
        const TextStyle subtitle = subtitleStyle();
        painter.setFont(fontOf(subtitle));
        painter.setPen(subtitle.color);
        painter.drawText(layout.subtitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         m_args.subtitle);
    }
    paintVornaIcon(painter, layout.chevron, VornaIcon{QStringLiteral("chevron_right")},
                   st::groupedTile.chevron, colors.textMuted);

    // Fills the bottom pixel that layoutFor added to the height.
    if (drawsDivider())
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
}

void VornaGroupedTile::setLast(bool last)
{
    if (m_args.isLast == last)
        return;
    m_args.isLast = last;
    forgetLayouts();
    followCard();
    updateGeometry();
    update();
}

// The first and the last row of the card take its rounded corners.
void VornaGroupedTile::followCard()
{
    // The first row is known by its position in the parent, so the corners have to be checked
    // again after a move as well as after setLast.
    const qreal top = y() == 0 ? st::groupedSection.radius : 0;
    const qreal bottom = m_args.isLast ? st::groupedSection.radius : 0;
    const std::array<qreal, 4> corners{top, top, bottom, bottom};
    // Moves and resizes come often; the ink well's arguments are set again only when the corners
    // differ.
    if (m_ink->args().cornerRadii == corners)
        return;
    VornaInkWell::Args ink = m_ink->args();
    ink.cornerRadii = corners;
    m_ink->setArgs(std::move(ink));
}

void VornaGroupedTile::appearanceChanged()
{
    forgetLayouts();
    KitWidget::appearanceChanged();
}

bool VornaGroupedTile::event(QEvent *event)
{
    // A new parent may bring another theme or scale. On showing, the layouts are dropped only if
    // the scale differs from the one they were made at.
    if (event->type() == QEvent::ParentChange ||
        (event->type() == QEvent::Show && !m_layouts.empty() &&
         !qFuzzyCompare(textScale(), m_layoutScale)))
        forgetLayouts();
    return KitWidget::event(event);
}

void VornaGroupedTile::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Placed by hand: a layout here would answer the row's height-for-width for it.
    m_ink->setGeometry(rect());
    followCard();
}

void VornaGroupedTile::moveEvent(QMoveEvent *event)
{
    KitWidget::moveEvent(event);
    followCard();
}

}  // namespace vorna
