/*
 * Paints two kinds of list card, one for orders and one for activity events, and supplies the
 * labels and icons they show. For each kind, a measuring step computes the rectangles and total
 * height of a row from its width and text scale, and a painting step later fills them, reading the
 * row from the model again. Painting casts the layout to the type its own measuring step built, so
 * the two steps must change together. Order lines are wrapped and stored with their boxes, while
 * activity texts get boxes one line high and are looked up when painted.
 */
#include "order_report_cards.h"

#include "features/order/api/order_card_paint.h"
#include "features/order/api/order_texts.h"
#include "features/order/api/order_v2_model.h"
#include "features/history/data/models/activity_event_model.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

constexpr int kReportCardMarginX = Spacing::s16;
// Counted above and below the card within the row's own height.
constexpr int kReportCardMarginY = Spacing::s6;
constexpr int kReportCardPadding = Spacing::s14;
constexpr qreal kReportCardRadius = Radius::r12;
constexpr int kReportLineGap = Spacing::s2;
constexpr int kReportSectionGap = Spacing::s8;
// Badge and icon sizes at text scale 1; both grow with the scale up to 1.5 times, to 54 and 27.
constexpr int kActivityBadge = 36;
constexpr int kActivityIconSize = 18;

// Day, short month and 24-hour time; the year is not shown.
const QString kReportTimePattern = QStringLiteral("dd MMM, HH:mm");

// Holds only rectangles, relative to the row's top left corner, because no text of the event
// affects their size.
struct ActivityRowLayout final : CardListDelegate::Layout
{
    QRectF card;
    QRectF badge;
    QRectF title;
    QRectF time;
};

}  // namespace

// Types are matched exactly, including case. A type added here needs an entry in activityIcon too,
// or its label appears beside the plain circle.
QString activityLabel(const QWidget *context, const QString &type)
{
    if (type == u"login")
        return l10n::activityLogin(context);
    if (type == u"logout")
        return l10n::activityLogout(context);
    if (type == u"order_placed")
        return l10n::activityOrderPlaced(context);
    if (type == u"order_cancelled")
        return l10n::activityOrderCancelled(context);
    if (type == u"loyalty_added")
        return l10n::activityLoyaltyAdded(context);
    if (type == u"phone_changed")
        return l10n::activityPhoneChanged(context);
    if (type == u"profile_updated")
        return l10n::activityProfileUpdated(context);
    return type;
}

VornaIcon activityIcon(const QString &type)
{
    if (type == u"login")
        return {.name = QStringLiteral("login")};
    if (type == u"logout")
        return {.name = QStringLiteral("logout")};
    if (type == u"order_placed")
        return {.name = QStringLiteral("shopping_bag"), .outlined = true};
    if (type == u"order_cancelled")
        return {.name = QStringLiteral("cancel"), .outlined = true};
    if (type == u"loyalty_added")
        return {.name = QStringLiteral("star"), .outlined = true};
    if (type == u"phone_changed")
        return {.name = QStringLiteral("smartphone"), .outlined = true};
    if (type == u"profile_updated")
        return {.name = QStringLiteral("person"), .outlined = true};
    return {.name = QStringLiteral("circle"), .outlined = true};
}

// Keeps each wrapped text with its box, so painting does not have to count lines again. The
// heading is stored because the head was laid out for exactly that string.
struct OrderReportCardDelegate::CardLayout final : CardListDelegate::Layout
{
    QRectF card;
    OrderCardHead head;
    QString heading;
    std::vector<std::pair<QString, QRectF>> lines;
    QRectF bottomRow;
};

OrderReportCardDelegate::OrderReportCardDelegate(PagedListView *view, bool invoiceStyle)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_invoice(invoiceStyle)
{}

OrderReportCardDelegate::~OrderReportCardDelegate() = default;

QString OrderReportCardDelegate::heading(const QWidget *context, const OrderV2Model &order,
                                         bool invoice)
{
    return invoice ? l10n::reportTabInvoice(context) + QStringLiteral(" #") + order.orderNumber
                   : order.orderNumber;
}

// Builds the texts that measure lays out, so a line added here gets its space in the card without
// further work. The plain style gives two lines, merchant and payment; the invoice style gives
// four to six, depending on the exchange fee and the discount.
QStringList OrderReportCardDelegate::lines(const QWidget *context, const OrderV2Model &order,
                                           bool invoice)
{
    // The amounts are whole numbers; turning them into double for npr stays exact up to 2^53.
    const auto money = [context](qint64 value) { return npr(context, double(value)); };
    QStringList texts;
    texts << l10n::historyMerchantLabel(context) + QStringLiteral(": ") + order.dealerNameSnapshot;
    if (invoice) {
        texts << l10n::subtotalLabel(context) + QStringLiteral(": ") + money(order.totals.subtotal);
        texts << l10n::deliveryCharge(context) + QStringLiteral(": ") +
                     money(order.totals.deliveryCharge);
        if (order.totals.exchangeCharge > 0)
            texts << l10n::lineExchangeFee(context) + QStringLiteral(": ") +
                         money(order.totals.exchangeCharge);
        // The model's discount is a positive amount and the minus sign comes from the text.
        if (order.totals.discount > 0)
            texts << l10n::discount(context) + QStringLiteral(": -") +
                         money(order.totals.discount);
    }
    texts << l10n::historyPaymentLabel(context) + QStringLiteral(": ") +
                 orderPaymentMethodLabel(context, order.payment.method) +
                 QStringLiteral(" · ") +
                 (order.payment.isPaid() ? l10n::settlementPaid(context)
                                         : l10n::settlementUnpaid(context));
    return texts;
}

// Walks down the card with y as the running position: head, wrapped lines, then the row with time
// and total. The card's bottom and the row's height are known only at the end.
std::shared_ptr<const CardListDelegate::Layout>
OrderReportCardDelegate::measure(const QModelIndex &index, int rowWidth, qreal scale) const
{
    const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index);
    // Without an order the result is a plain Layout, not a CardLayout. paintCard must therefore
    // check for the order before it casts.
    if (!order)
        return std::make_shared<Layout>();
    const QWidget *context = view();
    auto layout = std::make_shared<CardLayout>();
    // Only the left, top and right edges are final here; the bottom is set once all the content
    // has been placed.
    layout->card = QRectF(0, 0, rowWidth, 0)
                       .adjusted(kReportCardMarginX, kReportCardMarginY, -kReportCardMarginX, 0);
    const qreal left = layout->card.left() + kReportCardPadding;
    // A very narrow row would otherwise give a negative width.
    const qreal width = std::max<qreal>(0, layout->card.width() - 2 * kReportCardPadding);
    qreal y = layout->card.top() + kReportCardPadding;

    layout->heading = heading(context, *order, m_invoice);
    layout->head =
        OrderCardHead::layout(context, layout->heading, order->status, {left, y}, width, scale);
    y = layout->head.bottom + kReportSectionGap;

    // Lines wrap at large text rather than lose their end.
    const TextStyle lineStyle = smRegular({});
    const QFont lineFont = lineStyle.font(scale);
    const QFontMetricsF lineMetrics(lineFont);
    const qreal lineHeight = lineStyle.lineHeight(scale);
    for (const QString &text : lines(context, *order, m_invoice)) {
        // Measures the text as a single line first and counts wrapped lines only when it is too
        // wide. A text that wraps to two lines gets a box of twice the line height.
        const int count = lineMetrics.horizontalAdvance(text) <= width
                              ? 1
                              : wordWrappedLineCount(text, lineFont, width);
        const qreal height = lineHeight * count;
        layout->lines.emplace_back(text, QRectF(left, y, width, height));
        y += height + kReportLineGap;
    }
    // The last line already added a line gap; taking it off leaves exactly one section gap above
    // the bottom row.
    y += kReportSectionGap - kReportLineGap;
    // The total's style sets the height of this row, which the placing time shares.
    const qreal bottomHeight = lgSemibold({}).lineHeight(scale);
    layout->bottomRow = QRectF(left, y, width, bottomHeight);
    y += bottomHeight + kReportCardPadding;
    layout->card.setBottom(y);
    // Rounded up, so a fractional height does not cut into the lower margin.
    layout->height = int(std::ceil(y + kReportCardMarginY));
    return layout;
}

void OrderReportCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index, const Layout &measured,
                                        qreal scale) const
{
    const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index);
    // Also protects the cast below, since measure returns the base type for a missing order.
    if (!order)
        return;
    const QWidget *context = view();
    const VornaTheme &theme = VornaTheme::of(context);
    const auto &layout = static_cast<const CardLayout &>(measured);
    // Saved here and restored at the end, so the pen, font and render hint set for this card do
    // not carry over to the next one.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintOrderCardFrame(painter, layout.card, kReportCardRadius,
                        option.state & QStyle::State_HasFocus, theme);
    layout.head.paint(painter, context, layout.heading, order->status, theme, scale);

    // Must be the same style as in measure, apart from the colour: another font could wrap
    // differently and overflow the boxes.
    const TextStyle lineStyle = smRegular(theme.textSecondary);
    painter.setFont(lineStyle.font(scale));
    painter.setPen(lineStyle.color);
    for (const auto &[text, box] : layout.lines)
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);

    // An order without a placing time leaves the left side blank, and the total is drawn as usual.
    const QString placed =
        order->placedAt ? formatInKathmandu(*order->placedAt, kReportTimePattern) : QString();
    const QString total = npr(context, double(order->totals.grandTotal));
    const TextStyle totalStyle = lgSemibold(KitInk::accentText(theme));
    // The total is measured first so that the time can be kept clear of it. In a row 300 wide, a
    // total of 80 leaves the time 220 less the gap.
    const qreal totalWidth = QFontMetricsF(totalStyle.font(scale)).horizontalAdvance(total);
    const QRectF &bottom = layout.bottomRow;
    paintCardLine(painter, bottom.adjusted(0, 0, -totalWidth - Spacing::s8, 0),
                  xsRegular(theme.textTertiary), placed, Qt::AlignLeft | Qt::AlignVCenter, scale);
    paintCardLine(painter, bottom, totalStyle, total, Qt::AlignRight | Qt::AlignVCenter, scale);
    painter.restore();
}

ActivityRowDelegate::ActivityRowDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
{}

// The index is not used: label and time take one line each whatever the event, so rows of the same
// width and scale are equally high. Wrapping the label would make the height depend on the event.
std::shared_ptr<const CardListDelegate::Layout>
ActivityRowDelegate::measure(const QModelIndex &, int rowWidth, qreal scale) const
{
    auto layout = std::make_shared<ActivityRowLayout>();
    layout->card = QRectF(0, 0, rowWidth, 0)
                       .adjusted(kReportCardMarginX, kReportCardMarginY, -kReportCardMarginX, 0);
    const qreal titleHeight = mdSemibold({}).lineHeight(scale);
    const qreal timeHeight = xsRegular({}).lineHeight(scale);
    // The badge stops growing at scale 1.5 while the text goes on, so very large text does not
    // lose even more of its width to the badge.
    const qreal badge = kActivityBadge * std::min<qreal>(scale, 1.5);
    // The taller of badge and text block sets the content height and the other is centred against
    // it. With a badge of 36 and a text block of 44, the badge moves down by 4 and the text stays
    // at the top.
    const qreal content = std::max(badge, titleHeight + kReportLineGap + timeHeight);
    const qreal top = layout->card.top() + kReportCardPadding;
    const qreal left = layout->card.left() + kReportCardPadding;
    layout->badge = QRectF(left, top + (content - badge) / 2, badge, badge);
    const qreal textLeft = layout->badge.right() + Spacing::s12;
    const qreal textWidth =
        std::max<qreal>(0, layout->card.right() - kReportCardPadding - textLeft);
    const qreal textTop = top + (content - titleHeight - kReportLineGap - timeHeight) / 2;
    layout->title = QRectF(textLeft, textTop, textWidth, titleHeight);
    layout->time = QRectF(textLeft, layout->title.bottom() + kReportLineGap, textWidth, timeHeight);
    layout->card.setBottom(top + content + kReportCardPadding);
    layout->height = int(std::ceil(layout->card.bottom() + kReportCardMarginY));
    return layout;
}

void ActivityRowDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index, const Layout &measured,
                                    qreal scale) const
{
    const ActivityEventModel *event = RowListModel<ActivityEventModel>::rowAt(index);
    // An index without an event paints nothing, although measure has still given it a full row.
    if (!event)
        return;
    const QWidget *context = view();
    const VornaTheme &theme = VornaTheme::of(context);
    const auto &layout = static_cast<const ActivityRowLayout &>(measured);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintOrderCardFrame(painter, layout.card, kReportCardRadius,
                        option.state & QStyle::State_HasFocus, theme);
    // Without this the badge would be outlined with whatever pen was left set.
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.accentTint);
    painter.drawEllipse(layout.badge);
    // Capped like the badge, so the icon stays half its size at every scale.
    const qreal iconSize = kActivityIconSize * std::min<qreal>(scale, 1.5);
    paintVornaIcon(painter,
                   QRectF(layout.badge.center() - QPointF(iconSize / 2, iconSize / 2),
                          QSizeF(iconSize, iconSize)),
                   activityIcon(event->type), iconSize, KitInk::accentText(theme));
    // The label is looked up at paint time, so a repaint after a language change shows the new
    // text without a new measurement.
    paintCardLine(painter, layout.title, mdSemibold(theme.textPrimary),
                  activityLabel(context, event->type), Qt::AlignLeft | Qt::AlignVCenter, scale);
    paintCardLine(painter, layout.time, xsRegular(theme.textSecondary),
                  formatInKathmandu(event->time, kReportTimePattern),
                  Qt::AlignLeft | Qt::AlignVCenter, scale);
    painter.restore();
}

}  // namespace vorna
