/*
 * Chat bubbles are laid out in one step and drawn in another. measure() breaks the message into
 * lines, derives the bubble's rectangle and the row's height from them, and keeps the result in a
 * BubbleLayout. paintCard() draws from that layout and takes only the colours from the theme. The
 * coordinates count from the row's own top left corner, so the painter's origin has to be there.
 */
#include "support_message_delegate.h"

#include "features/support/api/support_message_model.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

#include <memory>

namespace vorna {

namespace {

constexpr int kBubbleSide = 12;
constexpr int kBubbleGap = 6;
constexpr int kBubblePaddingH = 12;
constexpr int kBubblePaddingV = 8;
constexpr qreal kBubbleRadius = 14;
constexpr qreal kBubbleTail = 2;

// A rectangle with its own radius at each corner.
QPainterPath bubblePath(const QRectF &box, bool fromCounterpart)
{
    const qreal bottomLeft = fromCounterpart ? kBubbleTail : kBubbleRadius;
    const qreal bottomRight = fromCounterpart ? kBubbleRadius : kBubbleTail;
    QPainterPath path;
    // The outline runs clockwise from the top edge. Each quadTo takes the box's own corner as its
    // control point, so the radius is simply how far from the corner the curve starts and ends.
    path.moveTo(box.left() + kBubbleRadius, box.top());
    path.lineTo(box.right() - kBubbleRadius, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + kBubbleRadius));
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.quadTo(box.bottomRight(), QPointF(box.right() - bottomRight, box.bottom()));
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - bottomLeft));
    path.lineTo(box.left(), box.top() + kBubbleRadius);
    path.quadTo(box.topLeft(), QPointF(box.left() + kBubbleRadius, box.top()));
    path.closeSubpath();
    return path;
}

}  // namespace

struct SupportMessageDelegate::BubbleLayout final : CardListDelegate::Layout
{
    std::unique_ptr<QTextLayout> text;
    bool fromCounterpart = false;
    QRectF bubble;
};

SupportMessageDelegate::SupportMessageDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

SupportMessageDelegate::~SupportMessageDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
SupportMessageDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const SupportMessageModel *message = RowListModel<SupportMessageModel>::rowAt(index);
    if (!message)
        return std::make_shared<Layout>();
    auto layout = std::make_shared<BubbleLayout>();
    // A predicate given through setOwnMessage() takes precedence over the message's own role.
    layout->fromCounterpart = m_isOwn ? !m_isOwn(*message) : message->isFromCounterpart();
    // The colour plays no part in measuring; paintCard() sets the pen.
    const TextStyle style = mdRegular(QColor());
    // For a width of 400 this is min(300, 376) = 300, which leaves 276 for text. Below a width of
    // 96 the side margins bind instead: 80 gives min(60, 56) = 56. The floor of 25 keeps the text
    // at least 1 wide.
    const qreal maxBubble = qMax<qreal>(2 * kBubblePaddingH + 1,
                                        qMin<qreal>(width * kMaxWidthShare, width - 2 * kBubbleSide));
    const qreal textWidth = maxBubble - 2 * kBubblePaddingH;
    layout->text = std::make_unique<QTextLayout>(message->text, style.font(scale));
    QTextOption wrap;
    // A word longer than the line, such as a URL, is broken inside rather than running out of the
    // bubble.
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->text->setTextOption(wrap);
    layout->text->beginLayout();
    qreal y = 0;
    qreal widest = 0;
    while (true) {
        QTextLine line = layout->text->createLine();
        if (!line.isValid())
            break;
        // Setting the width is what fills the line with text, so its height and natural width are
        // read only afterwards.
        line.setLineWidth(textWidth);
        line.setPosition({0, y});
        y += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout->text->endLayout();
    // At least one line of the style's height, so an empty message still gets a full bubble.
    const qreal textHeight = qMax(y, style.lineHeight(scale));
    // The bubble shrinks to its widest line: 100.3 becomes 101 + 24 = 125. The cap stops the
    // rounding from passing maxBubble.
    const qreal bubbleWidth = qMin(maxBubble, qCeil(widest) + 2.0 * kBubblePaddingH);
    const qreal left = layout->fromCounterpart ? kBubbleSide : width - kBubbleSide - bubbleWidth;
    // Half the gap lies above the bubble and half below: text 20 high gives a bubble from 3 to 39
    // in a row of 42.
    layout->bubble = QRectF(left, kBubbleGap / 2.0, bubbleWidth, textHeight + 2 * kBubblePaddingV);
    layout->height = qCeil(layout->bubble.height()) + kBubbleGap;
    return layout;
}

void SupportMessageDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &,
                                       const QModelIndex &, const Layout &measured, qreal) const
{
    const auto &layout = static_cast<const BubbleLayout &>(measured);
    if (!layout.text)
        return;
    const VornaTheme &theme = VornaTheme::of(m_view);
    const QColor fill = layout.fromCounterpart ? theme.surface : theme.primary;
    const QColor ink = layout.fromCounterpart
                           ? readableOn(theme.textPrimary, fill, theme.textContrast)
                           : readableOn(QColor(Qt::white), fill, theme.textContrast);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(layout.fromCounterpart ? QPen(theme.border, 1) : Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the 1 wide border, which is centred on the path, inside the
    // bubble.
    painter.drawPath(bubblePath(layout.bubble.adjusted(0.5, 0.5, -0.5, -0.5),
                                layout.fromCounterpart));
    // The text layout draws with the painter's pen, so the ink replaces the border's pen before
    // draw().
    painter.setPen(ink);
    layout.text->draw(&painter, layout.bubble.topLeft() + QPointF(kBubblePaddingH, kBubblePaddingV));
    painter.restore();
}

}  // namespace vorna
