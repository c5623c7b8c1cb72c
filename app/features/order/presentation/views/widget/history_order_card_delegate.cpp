/*
 * Lays out and paints one order of a list as a card. measure() fetches the row's order and has
 * layoutFor() place each part from top to bottom, which yields the card's height and its clickable
 * area; paintCard() then draws into those stored boxes without placing the main parts again. Both
 * steps must therefore use the same fonts, scale and texts. trackLiveRect() runs the same layout
 * to locate the button. The administrator role decides which lines and whether the button exist,
 * and painting follows whatever the layout holds.
 */
#include "history_order_card_delegate.h"

#include "features/order/api/order_card_paint.h"
#include "features/order/api/order_texts.h"
#include "features/order/api/order_v2_model.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kHistoryCardMarginX = Spacing::s16;
constexpr int kHistoryCardMarginY = Spacing::s6;
constexpr int kHistoryCardPadding = Spacing::s14;
constexpr qreal kHistoryCardRadius = Radius::r12;
constexpr int kHistoryLineGap = Spacing::s2;
constexpr int kHistorySectionGap = Spacing::s8;
constexpr int kTrackButtonMinHeight = ControlSize::h40;

const VornaIcon kTrackLiveIcon{.name = QStringLiteral("map"), .outlined = true};

}  // namespace

// Boxes are relative to the row's top left corner. trackButton stays a null rectangle when the row
// has no button, and paintCard() takes that as the sign to draw none.
struct HistoryOrderCardDelegate::HistoryLayout final : CardListDelegate::Layout
{
    QRectF card;
    OrderCardHead head;
    std::vector<std::pair<QString, QRectF>> lines;
    QRectF bottomRow;
    QRectF trackButton;
};

HistoryOrderCardDelegate::HistoryOrderCardDelegate(Args args)
    : CardListDelegate(args.view, [view = args.view] { return view->textScale(); })
    , m_args(std::move(args))
{}

HistoryOrderCardDelegate::~HistoryOrderCardDelegate() = default;

void HistoryOrderCardDelegate::setOnTrackLive(std::function<void(int row)> onTrackLive)
{
    // The action number is ignored because layoutFor() registers a single hit, action 0. An empty
    // callback is accepted and makes the press do nothing.
    setOnAction([onTrackLive = std::move(onTrackLive)](int row, int) {
        if (onTrackLive)
            onTrackLive(row);
    });
}

// Works with a running y that each part moves down by its own height plus a gap, so the order of
// the blocks below is the order on the card. A new part has to advance y, or the next one overlaps
// it.
std::unique_ptr<HistoryOrderCardDelegate::HistoryLayout>
HistoryOrderCardDelegate::layoutFor(const OrderV2Model &order, int rowWidth, qreal scale) const
{
    const QWidget *context = m_args.view;
    // Without an isAdmin function the card is laid out for a customer.
    const bool admin = m_args.isAdmin && m_args.isAdmin();
    auto made = std::make_unique<HistoryLayout>();
    HistoryLayout &layout = *made;
    const QRect rowRect(0, 0, rowWidth, 0);
    // The row's height is not known yet, so only the top, left and right edges are valid here; the
    // bottom is set once y has passed the last part.
    layout.card = QRectF(rowRect).adjusted(kHistoryCardMarginX, kHistoryCardMarginY,
                                           -kHistoryCardMarginX, -kHistoryCardMarginY);
    const qreal left = layout.card.left() + kHistoryCardPadding;
    // Kept from going negative in a row narrower than its margins and padding.
    const qreal width = std::max<qreal>(0, layout.card.width() - 2 * kHistoryCardPadding);
    qreal y = layout.card.top() + kHistoryCardPadding;

    layout.head =
        OrderCardHead::layout(context, order.orderNumber, order.status, {left, y}, width, scale);
    y = layout.head.bottom;
    y += kHistorySectionGap;

    QStringList texts;
    for (const OrderLineModel &line : order.lines) {
        if (line.isGoods())
            texts << line.brandNameSnapshot + QStringLiteral(" × ") + QString::number(line.qty);
    }
    if (admin)
        texts << l10n::newConversationCustomer(context) + QStringLiteral(": ") + order.contact.name;
    texts << l10n::historyMerchantLabel(context) + QStringLiteral(": ") + order.dealerNameSnapshot;
    texts << l10n::historyPaymentLabel(context) + QStringLiteral(": ") +
                 orderPaymentMethodLabel(context, order.payment.method);
    if (!admin && order.placedBy)
        texts << orderPlacedByText(context, order);
    if (admin) {
        const QString handling = orderHandlingLabel(context, order);
        if (!handling.isEmpty())
            texts << handling;
    }
    // Lines wrap at large text rather than lose their end.
    const TextStyle lineStyle = smRegular({});
    const QFont lineFont = lineStyle.font(scale);
    const QFontMetricsF lineMetrics(lineFont);
    const qreal lineHeight = lineStyle.lineHeight(scale);
    for (const QString &text : texts) {
        // Most lines fit: only a longer one is laid out to count its lines.
        const int count = lineMetrics.horizontalAdvance(text) <= width
                              ? 1
                              : wordWrappedLineCount(text, lineFont, width);
        const qreal height = lineHeight * count;
        layout.lines.emplace_back(text, QRectF(left, y, width, height));
        y += height + kHistoryLineGap;
    }
    // Takes back the gap added after the last line, leaving exactly one section gap. The merchant
    // and payment lines are added for every order, so there is always such a gap to take back.
    y += kHistorySectionGap - kHistoryLineGap;

    const qreal bottomHeight = lgSemibold({}).lineHeight(scale);
    layout.bottomRow = QRectF(left, y, width, bottomHeight);
    y += bottomHeight;

    if (!admin && order.status == OrderStatus::outForDelivery) {
        y += kHistorySectionGap;
        // The button grows with its label at large text but does not drop below the minimum
        // height.
        const qreal buttonHeight =
            std::max<qreal>(kTrackButtonMinHeight, smSemibold({}).lineHeight(scale) + 16);
        layout.trackButton = QRectF(left, y, width, buttonHeight);
        // Registers the drawn box itself as the clickable area, with the name for the
        // accessibility tree, so the two cannot drift apart.
        layout.hits.push_back(
            {.box = layout.trackButton, .action = 0, .name = l10n::trackLiveBtn(context)});
        y += buttonHeight;
    }
    y += kHistoryCardPadding;
    layout.card.setBottom(y);
    // Adds the lower margin outside the card and rounds up, so a fractional text height does not
    // cut the card's bottom edge.
    layout.height = int(std::ceil(y - rowRect.top() + kHistoryCardMarginY));
    return made;
}

std::shared_ptr<const CardListDelegate::Layout>
HistoryOrderCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    if (const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index))
        return layoutFor(*order, width, scale);
    // A row without an order gets a plain layout, not a HistoryLayout; paintCard() must not treat
    // it as one.
    return std::make_shared<Layout>();
}

void HistoryOrderCardDelegate::paintCard(QPainter &painting, const QStyleOptionViewItem &option,
                                         const QModelIndex &index, const Layout &measured,
                                         qreal scale) const
{
    const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index);
    if (!order)
        return;
    QPainter *painter = &painting;
    const QWidget *context = m_args.view;
    const VornaTheme &theme = VornaTheme::of(context);
    // This cast relies on measure() having made a HistoryLayout, which it does when the row has an
    // order. The return above must stay ahead of it.
    const auto &layout = static_cast<const HistoryLayout &>(measured);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintOrderCardFrame(*painter, layout.card, kHistoryCardRadius,
                        option.state & QStyle::State_HasFocus, theme);

    const auto drawText = [&](const QRectF &box, const TextStyle &style, const QString &text,
                              Qt::Alignment alignment) {
        paintCardLine(*painter, box, style, text, alignment, scale);
    };
    layout.head.paint(*painter, context, order->orderNumber, order->status, theme, scale);

    const TextStyle lineStyle = smRegular(theme.textSecondary);
    painter->setFont(lineStyle.font(scale));
    painter->setPen(lineStyle.color);
    // Drawn directly instead of through drawText() because these boxes may hold several wrapped
    // lines.
    for (const auto &[text, box] : layout.lines)
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);

    const QString placed =
        order->placedAt ? formatInKathmandu(*order->placedAt, QStringLiteral("dd MMM, HH:mm"))
                        : QString();
    const QString total = npr(context, double(order->totals.grandTotal));
    const TextStyle totalStyle = lgSemibold(KitInk::accentText(theme));
    // The total is measured first so that the placed time on the left ends a gap before it, even
    // when large text makes both wide.
    const qreal totalWidth = QFontMetricsF(totalStyle.font(scale)).horizontalAdvance(total);
    const QRectF &bottom = layout.bottomRow;
    drawText(bottom.adjusted(0, 0, -totalWidth - Spacing::s8, 0), xsRegular(theme.textTertiary),
             placed, Qt::AlignLeft | Qt::AlignVCenter);
    drawText(bottom, totalStyle, total, Qt::AlignRight | Qt::AlignVCenter);

    if (!layout.trackButton.isNull()) {
        const QColor ink = KitInk::accentText(theme);
        painter->setPen(QPen(KitInk::accentEdge(theme), 1));
        painter->setBrush(Qt::NoBrush);
        // Moving in by half a pixel centres the one-pixel outline on whole pixels and keeps it
        // inside the button.
        painter->drawRoundedRect(layout.trackButton.adjusted(0.5, 0.5, -0.5, -0.5), Radius::r8,
                                 Radius::r8);
        const TextStyle label = smSemibold(ink);
        const QString text = l10n::trackLiveBtn(context);
        const qreal textWidth = QFontMetricsF(label.font(scale)).horizontalAdvance(text);
        // The icon follows the text scale only up to 1.5: at scale 2 it is still drawn at 1.5
        // times its base size, leaving more width for the label.
        const qreal iconSize = IconSize::s18 * std::min<qreal>(scale, 1.5);
        const qreal contentWidth = iconSize + Spacing::s8 + textWidth;
        // Icon, gap and label are centred as one group.
        const qreal start = layout.trackButton.center().x() - contentWidth / 2;
        paintVornaIcon(
            *painter,
            QRectF(start, layout.trackButton.center().y() - iconSize / 2, iconSize, iconSize),
            kTrackLiveIcon, iconSize, ink);
        // The spare pixel keeps a rounded text width from cutting the last letter.
        drawText(QRectF(start + iconSize + Spacing::s8, layout.trackButton.top(), textWidth + 1,
                        layout.trackButton.height()),
                 label, text, Qt::AlignLeft | Qt::AlignVCenter);
    }
    painter->restore();
}

QRect HistoryOrderCardDelegate::trackLiveRect(const QRect &rowRect, const OrderV2Model &order) const
{
    // Lays the order out again at the view's current text scale, moves the button from row to view
    // coordinates and rounds outwards to whole pixels. Without a button the size stays zero, so
    // the result is empty.
    return layoutFor(order, rowRect.width(), m_args.view->textScale())
        ->trackButton.translated(rowRect.topLeft())
        .toAlignedRect();
}

}  // namespace vorna
