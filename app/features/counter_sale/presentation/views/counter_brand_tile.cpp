/*
 * Paints one brand and carries two real buttons for its other kinds. The upper part, with name,
 * pill and stock, is drawn in paintEvent; the buttons below it are child widgets placed in
 * resizeEvent. Both take the border between the parts from upperHeight and the arrangement of the
 * buttons from stacksActions, as heightForWidth does, so a change to one of these measures has to
 * suit all three. The tap and the buttons end in the same callback with the brand's id and a kind.
 */
#include "counter_brand_tile.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTilePadding = 12;
constexpr int kTileRadius = 14;
constexpr int kTileGap = 6;
constexpr int kTileNameLines = 2;
constexpr int kTilePillPadding = 8;
constexpr qreal kTileTint = 0.1;

const QString kTileRefill = QStringLiteral("refill_exchange");
const QString kTileHalf = QStringLiteral("half_refill");
const QString kTileNew = QStringLiteral("new_cylinder");

// text in at most lines lines of width, broken between words only: the last line, and a
// word wider than a line, cut with an ellipsis.
QStringList wrappedLines(const QString &text, const QFont &font, qreal width, int lines)
{
    QStringList result;
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last line takes all the text that is left, not just what fits, so that the cut shows
        // as an ellipsis. A name that would wrap into three lines has its second and third joined
        // here and then cut.
        if (n == lines - 1) {
            result << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // The line's text can end with the space it was broken at, hence the trim. Word wrap
        // leaves a too wide word whole, and the eliding shortens it.
        result << metrics.elidedText(text.mid(line.textStart(), line.textLength()).trimmed(),
                                     Qt::ElideRight, width);
    }
    layout.endLayout();
    return result;
}

}  // namespace

// The callbacks read m_brand when they run, not when they are made, so setBrand has no need to
// connect them again.
CounterBrandTile::CounterBrandTile(CounterBrand brand, OnAdd onAdd, QWidget *parent)
    : KitPressable({}, parent)
    , m_brand(std::move(brand))
    , m_onAdd(std::move(onAdd))
    , m_half(new VornaTextButton(
          QString(), [this] { m_onAdd(m_brand.brandId, kTileHalf); }, this))
    , m_new(new VornaTextButton(
          QString(), [this] { m_onAdd(m_brand.brandId, kTileNew); }, this))
{
    setOnTap([this] { m_onAdd(m_brand.brandId, tapKind()); });
    // In the cart the tile is washed green under its two buttons, over the page the tiles
    // stand on.
    for (VornaTextButton *button : {m_half, m_new})
        button->setGround([this] { return composeOver(fill(), theme().surfaceMuted); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    readTexts();
    // The argument is a copy of m_brand, moved back into it. The call is made for what follows
    // from the brand: the accessible name and which buttons show.
    setBrand(m_brand);
}

QString CounterBrandTile::tapKind() const
{
    return m_brand.sellsRefill ? kTileRefill : kTileNew;
}

bool CounterBrandTile::hasActions() const
{
    // Has to agree with the visibility set in setBrand: the height and the divider follow this
    // answer. A brand that sells only new cylinders has no button row, one with refills and half
    // refills has a row with one button.
    return m_brand.sellsHalf || (m_brand.sellsNew && m_brand.sellsRefill);
}

void CounterBrandTile::setBrand(CounterBrand brand)
{
    m_brand = std::move(brand);
    setAccessibleName(m_brand.brandName);
    m_half->setVisible(m_brand.sellsHalf);
    // A brand that sells only new cylinders adds them with the tile itself.
    m_new->setVisible(m_brand.sellsNew && m_brand.sellsRefill);
    // Other buttons can mean another height, and the name is painted, so both the layout and the
    // picture are renewed.
    updateGeometry();
    update();
}

void CounterBrandTile::setQuantity(qint64 quantity)
{
    if (quantity == m_quantity)
        return;
    // Repainting is enough: the quantity shows in the pill, the border and the fill, and
    // upperHeight does not depend on it.
    m_quantity = quantity;
    update();
}

void CounterBrandTile::readTexts()
{
    m_half->setLabel(l10n::counterAddHalf(this));
    m_new->setLabel(l10n::counterAddNew(this));
    // Longer labels can make the buttons stack, which changes the height.
    updateGeometry();
}

void CounterBrandTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitPressable::changeEvent(event);
}

int CounterBrandTile::upperHeight() const
{
    // Two name lines and the stock line are counted even if the name is short or the stock
    // unknown, so this part is equally high for all brands. With line heights of 24 and 20 it is
    // 12 + 48 + 6 + 20 + 12 = 98. The styles are asked only for their line height, so the colour
    // is left empty.
    const qreal name = mdSemibold(QColor()).lineHeight(textScale()) * kTileNameLines;
    const qreal stock = smRegular(QColor()).lineHeight(textScale());
    return qCeil(kTilePadding + name + kTileGap + stock + kTilePadding);
}

bool CounterBrandTile::stacksActions(int width) const
{
    // The wider button decides, and only if both are shown: in a tile 300 wide a button of 150
    // still fits, one of 160 stacks them.
    return m_brand.sellsHalf && m_brand.sellsNew && m_brand.sellsRefill &&
           std::max(m_half->sizeHint().width(), m_new->sizeHint().width()) > width / 2;
}

int CounterBrandTile::heightForWidth(int width) const
{
    if (!hasActions())
        return upperHeight();
    const int row = std::max(m_half->sizeHint().height(), m_new->sizeHint().height());
    // The single pixels are the divider and, when stacked, the line between the buttons. With an
    // upper part of 98 and buttons of 40 the tile is 139 high side by side and 180 stacked.
    return upperHeight() + 1 + (stacksActions(width) ? 2 * row + 1 : row);
}

QSize CounterBrandTile::sizeHint() const
{
    return {170, heightForWidth(170)};
}

void CounterBrandTile::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    const int top = upperHeight() + 1;
    // Taken from the real height, so a tile stretched to the tallest of its row gives the extra to
    // its buttons.
    const int rowHeight = height() - top;
    // Asked relative to the tile, because isVisible would be false for both as long as the tile
    // itself is not on screen.
    const bool both = m_half->isVisibleTo(this) && m_new->isVisibleTo(this);
    const int half = width() / 2;
    if (both && stacksActions(width())) {
        // Too long side by side at this text size: one above the other.
        const int each = (rowHeight - 1) / 2;
        // A row of 81 gives 40 for each and one pixel between them; of 82 the lower button gets
        // 41.
        m_half->setGeometry(0, top, width(), each);
        m_new->setGeometry(0, top + each + 1, width(), rowHeight - each - 1);
    } else if (both) {
        m_half->setGeometry(0, top, half, rowHeight);
        // The pixel column at half stays free for the line paintEvent draws. In a tile 201 wide
        // that is column 100, and this button starts at 101.
        m_new->setGeometry(half + 1, top, width() - half - 1, rowHeight);
    } else {
        // At most one button shows here, so both can be given the whole row.
        m_half->setGeometry(0, top, width(), rowHeight);
        m_new->setGeometry(0, top, width(), rowHeight);
    }
}

QColor CounterBrandTile::fill() const
{
    // Also the ground of the two buttons, laid over the page colour there because the tint is
    // mostly transparent.
    return m_quantity > 0 ? withOpacity(successColor(this), kTileTint) : theme().surface;
}

void CounterBrandTile::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    const QColor success = successColor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one pixel border falls on whole pixels and is not cut off
    // at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool inCart = m_quantity > 0;
    painter.setPen(QPen(inCart ? success : colors.borderStrong, inCart ? 1.5 : 1));
    painter.setBrush(fill());
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);

    // The pill with the cart quantity at the top right.
    const TextStyle pillStyle =
        smSemibold(readableOn(VornaColors::white, success, colors.textContrast));
    // The pill has to be measured before the name, which ends where the pill begins. In a tile 200
    // wide the name reaches to 188; a pill of 30 starts at 158 and moves that to 152.
    qreal nameRight = width() - kTilePadding;
    if (inCart) {
        const QString count = formatNumberBasedOnLocale(this, m_quantity);
        const QFont font = fontOf(pillStyle);
        const qreal side = pillStyle.lineHeight(textScale()) + 4;
        // Never narrower than it is high, so a short number stands in a circle.
        const qreal pillWidth =
            std::max(side, QFontMetricsF(font).horizontalAdvance(count) + 2 * kTilePillPadding);
        const QRectF pill(width() - kTilePadding - pillWidth, kTilePadding, pillWidth, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(success);
        painter.drawRoundedRect(pill, side / 2, side / 2);
        painter.setFont(font);
        painter.setPen(pillStyle.color);
        painter.drawText(pill, Qt::AlignCenter, count);
        nameRight = pill.left() - kTileGap;
    }

    const TextStyle nameStyle = mdSemibold(colors.textPrimary);
    const QFont nameFont = fontOf(nameStyle);
    const qreal nameLine = nameStyle.lineHeight(textScale());
    painter.setFont(nameFont);
    painter.setPen(nameStyle.color);
    qreal y = kTilePadding;
    for (const QString &line :
         wrappedLines(m_brand.brandName, nameFont, nameRight - kTilePadding, kTileNameLines)) {
        painter.drawText(QRectF(kTilePadding, y, nameRight - kTilePadding, nameLine),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += nameLine;
    }
    // An unknown stock draws nothing, while a known 0 is written in the danger colour.
    if (m_brand.full) {
        const TextStyle stockStyle =
            smRegular(*m_brand.full < 1 ? colors.danger : colors.textSecondary);
        painter.setFont(fontOf(stockStyle));
        painter.setPen(stockStyle.color);
        // Counted from two name lines, not from y, so the stock stays at the same height under a
        // short name.
        const qreal stockTop = kTilePadding + nameLine * kTileNameLines + kTileGap;
        painter.drawText(QRectF(kTilePadding, stockTop, width() - 2 * kTilePadding,
                                stockStyle.lineHeight(textScale())),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         l10n::counterInStock(this, *m_brand.full));
    }
    if (hasActions()) {
        painter.setPen(QPen(colors.divider, 1));
        // The middle of the pixel row that resizeEvent leaves free above the buttons.
        const qreal top = upperHeight() + 0.5;
        painter.drawLine(QPointF(0, top), QPointF(width(), top));
        if (m_half->isVisibleTo(this) && m_new->isVisibleTo(this)) {
            if (stacksActions(width())) {
                // The middle of the free pixel above the lower button.
                const qreal y = m_new->y() - 0.5;
                painter.drawLine(QPointF(kTileGap, y), QPointF(width() - kTileGap, y));
            } else {
                const qreal x = width() / 2 + 0.5;
                painter.drawLine(QPointF(x, top + kTileGap), QPointF(x, height() - kTileGap));
            }
        }
    }
    // Painted last, so that the fill and the texts do not cover it.
    paintFocusRing(painter, box, kTileRadius);
}

}  // namespace vorna
