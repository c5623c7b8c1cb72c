/*
 * Measures and paints one order card of the desk lists. layoutFor places the parts from top to
 * bottom and records their boxes, and paintCard draws into those same boxes, so both have to use
 * the same fonts and texts. measure keeps finished layouts in m_cards, keyed by what can change a
 * card besides its order, so a fleet update does not measure every card again. Clicks arrive as
 * integers from the recorded hit boxes and are turned back into a DeskCardHit in setOnHit.
 */
#include "desk_order_card_delegate.h"

#include "desk_order_texts.h"

#include "features/order/api/order_card_paint.h"
#include "features/order/api/order_status_v2.h"
#include "features/order/api/order_v2_model.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace vorna {

namespace {

constexpr int kDeskCardMarginX = Spacing::s16;
constexpr int kDeskCardMarginY = Spacing::s6;
constexpr int kDeskCardPadding = Spacing::s14;
constexpr qreal kDeskCardRadius = Radius::r12;
// The width of the coloured strip on the card's left side; the content starts to the right of it.
constexpr qreal kDeskCardEdge = 4;
constexpr int kDeskLineGap = Spacing::s2;
constexpr int kDeskSectionGap = Spacing::s8;
constexpr int kDeskButtonGap = Spacing::s8;
constexpr int kDeskButtonMinHeight = ControlSize::h40;
constexpr int kDeskButtonPadding = Spacing::s16;
constexpr int kDeskBadgeIcon = IconSize::s16;

// Picks the colour in paintCard. The text lines share one font, so the role has no effect on the
// measured size.
enum class DeskTextRole { contact, secondary, note, link };

// The action key of the correct-order link; the buttons' are their DealerOrderAction.
constexpr int kDeskCorrectHit = 0x100;

}  // namespace

// The result of measuring one order, with its boxes relative to the row's top left corner. The
// badge and the connection are kept because forgetChangedCards compares them with the present
// ones.
struct DeskOrderCardDelegate::DeskLayout final : CardListDelegate::Layout
{
    QRectF card;
    OrderCardHead head;
    struct Text
    {
        QString text;
        QRectF box;
        DeskTextRole role;
    };
    std::vector<Text> texts;
    QRectF correctLink;
    std::vector<std::pair<QString, QRectF>> goods;
    QRectF total;
    std::optional<DeskFleetBadge> badge;
    QRectF badgeBox;
    struct Button
    {
        DealerOrderAction action;
        QString label;
        QRectF box;
        bool enabled;
    };
    std::vector<Button> buttons;
    // What the card was measured with besides its order.
    bool online = true;
};

// The base is built first and takes its own copy of the view pointer, so moving args into m_args
// afterwards does not disturb it.
DeskOrderCardDelegate::DeskOrderCardDelegate(Args args)
    : CardListDelegate(args.view, [view = args.view] { return view->textScale(); })
    , m_args(std::move(args))
{}

DeskOrderCardDelegate::~DeskOrderCardDelegate() = default;

void DeskOrderCardDelegate::setOnHit(std::function<void(int row, const DeskCardHit &hit)> onHit)
{
    // Button hits carry their DealerOrderAction as a number and the link carries kDeskCorrectHit,
    // 256. That value has to stay outside the range of the enum, or a button would be taken for
    // the link.
    setOnAction([onHit = std::move(onHit)](int row, int action) {
        if (!onHit)
            return;
        onHit(row, action == kDeskCorrectHit
                       ? DeskCardHit{.correct = true}
                       : DeskCardHit{.action = static_cast<DealerOrderAction>(action)});
    });
}

// Works down the card with y as the next free position. Optional parts move y only when they are
// present, so a card without them is shorter. The row's height is unknown at first: the card's
// bottom and the total height are set at the end.
std::unique_ptr<DeskOrderCardDelegate::DeskLayout>
DeskOrderCardDelegate::layoutFor(const OrderV2Model &order, int rowWidth, qreal scale) const
{
    const QWidget *context = m_args.view;
    auto made = std::make_unique<DeskLayout>();
    DeskLayout &layout = *made;
    const QRect rowRect(0, 0, rowWidth, 0);
    layout.card = QRectF(rowRect).adjusted(kDeskCardMarginX, kDeskCardMarginY, -kDeskCardMarginX,
                                           -kDeskCardMarginY);
    const qreal left = layout.card.left() + kDeskCardEdge + kDeskCardPadding;
    // Held at 0 for a row narrower than its margins and padding, so no box gets a negative width.
    const qreal width = std::max<qreal>(0, layout.card.right() - kDeskCardPadding - left);
    qreal y = layout.card.top() + kDeskCardPadding;

    layout.head =
        OrderCardHead::layout(context, order.orderNumber, order.status, {left, y}, width, scale);
    y = layout.head.bottom;
    y += kDeskSectionGap;

    const TextStyle lineStyle = smRegular({});
    const QFont lineFont = lineStyle.font(scale);
    const QFontMetricsF lineMetrics(lineFont);
    const qreal lineHeight = lineStyle.lineHeight(scale);
    // An empty text takes no line and no gap. A text that fits takes one line without the cost of
    // wrapping; a longer one gets as many as the wrap needs, so three lines of 20 make a box 60
    // high.
    const auto addText = [&](const QString &text, DeskTextRole role) {
        if (text.isEmpty())
            return;
        const int count = lineMetrics.horizontalAdvance(text) <= width
                              ? 1
                              : wordWrappedLineCount(text, lineFont, width);
        layout.texts.push_back({text, QRectF(left, y, width, lineHeight * count), role});
        y += lineHeight * count + kDeskLineGap;
    };
    // Delivery staff get just the phone number here, and the lines on who delivers and on the
    // cancellation are left out for them.
    addText(m_args.forDeliveryStaff ? order.contact.phone : contactLine(order),
            DeskTextRole::contact);
    addText(order.delivery.text, DeskTextRole::secondary);
    if (!m_args.forDeliveryStaff) {
        if (order.assignedToUserId && !order.assignedToUserId->isEmpty() && m_args.staffName) {
            if (const std::optional<QString> name = m_args.staffName(*order.assignedToUserId))
                addText(l10n::deliveredByLabel(context) + QStringLiteral(": ") + *name,
                        DeskTextRole::secondary);
        }
        addText(cancelledByText(context, order), DeskTextRole::secondary);
        if (order.cancellation)
            addText(order.cancellation->note, DeskTextRole::note);
    }
    if (canCorrectOrder(order)) {
        const QString link = l10n::correctOrderLink(context);
        // The extra 1 makes up for fractions in the measured width, and the cap keeps a long
        // translation inside the card.
        const qreal linkWidth = std::min(width, lineMetrics.horizontalAdvance(link) + 1);
        layout.correctLink = QRectF(left, y, linkWidth, lineHeight);
        layout.hits.push_back({.box = layout.correctLink, .action = kDeskCorrectHit, .name = link});
        y += lineHeight + kDeskLineGap;
    }
    // The last line has already added kDeskLineGap, so only the rest is added: with gaps of 2 and
    // 8, y moves by 6 and the distance comes to 8.
    y += kDeskSectionGap - kDeskLineGap;

    const TextStyle totalStyle = mdSemibold({});
    const QString total = npr(context, double(order.totals.grandTotal));
    const qreal totalWidth = QFontMetricsF(totalStyle.font(scale)).horizontalAdvance(total) + 1;
    // The total stands to the right of the first goods line, and the goods get what it leaves
    // over.
    const qreal goodsWidth = std::max<qreal>(0, width - totalWidth - Spacing::s8);
    const qreal top = y;
    for (const QString &text : goodsLineTexts(order)) {
        layout.goods.emplace_back(text, QRectF(left, y, goodsWidth, lineHeight));
        y += lineHeight;
    }
    layout.total = QRectF(left + width - totalWidth, top, totalWidth, totalStyle.lineHeight(scale));
    // The taller column decides. Three goods lines of 20 beside a total of 24 take 60; with no
    // goods at all the total still takes its 24.
    y = std::max(y, layout.total.bottom());

    layout.badge = badgeFor(order);
    if (layout.badge) {
        y += kDeskSectionGap;
        const TextStyle badgeStyle = xsMedium({});
        // One line high whatever the text says, so a new badge text never changes the card's
        // height.
        const qreal badgeHeight =
            std::max<qreal>(badgeStyle.lineHeight(scale), kDeskBadgeIcon) + Spacing::s4 * 2;
        const qreal badgeWidth = std::min(
            width, Spacing::s8 * 2 + kDeskBadgeIcon + Spacing::s4 +
                       QFontMetricsF(badgeStyle.font(scale)).horizontalAdvance(layout.badge->text) +
                       1);
        layout.badgeBox = QRectF(left, y, badgeWidth, badgeHeight);
        y += badgeHeight;
    }

    // Kept in the layout because the buttons below are enabled or disabled by it.
    layout.online = online();
    const std::vector<DealerOrderAction> actions = deskActionsFor(order, m_args.forDeliveryStaff);
    if (!actions.empty()) {
        y += kDeskSectionGap;
        const bool nepali = isNepali(context);
        const bool online = layout.online;
        const TextStyle buttonStyle = smSemibold({});
        const QFontMetricsF buttonMetrics(buttonStyle.font(scale));
        const qreal buttonHeight =
            std::max<qreal>(kDeskButtonMinHeight, buttonStyle.lineHeight(scale) + Spacing::s8 * 2);
        qreal x = left;
        for (const DealerOrderAction action : actions) {
            const QString label = dealerOrderActionLabel(action, nepali);
            const qreal buttonWidth = std::min(width, buttonMetrics.horizontalAdvance(label) +
                                                          kDeskButtonPadding * 2 + 1);
            // Wraps only when something already stands on the line, so a button as wide as the
            // card does not leave an empty line above it. With a width of 300 and a gap of 8,
            // buttons of 140 start at 0 and 148; a third would end at 436 and moves down.
            if (x > left && x + buttonWidth > left + width) {
                x = left;
                y += buttonHeight + kDeskButtonGap;
            }
            // Completing a delivery is the one action that needs the connection; the others stay
            // enabled offline.
            const bool enabled = action != DealerOrderAction::completeDelivery || online;
            layout.buttons.push_back(
                {action, label, QRectF(x, y, buttonWidth, buttonHeight), enabled});
            // A disabled button takes the click and does nothing.
            layout.hits.push_back({.box = layout.buttons.back().box,
                                   .action = int(action),
                                   .name = label,
                                   .enabled = enabled});
            x += buttonWidth + kDeskButtonGap;
        }
        // The loop adds height only when it wraps, so the last line of buttons is added here.
        y += buttonHeight;
    }
    y += kDeskCardPadding;
    layout.card.setBottom(y);
    // Rounded up so that the row is never lower than the card. The top margin is already part of y
    // and the bottom one is added.
    layout.height = int(std::ceil(y - rowRect.top() + kDeskCardMarginY));
    return made;
}

// measure, layoutFor and forgetChangedCards all ask here, so they agree on which cards have a
// badge. Delivery staff never see one.
std::optional<DeskFleetBadge> DeskOrderCardDelegate::badgeFor(const OrderV2Model &order) const
{
    if (m_args.forDeliveryStaff || !m_args.fleetBadge)
        return std::nullopt;
    return m_args.fleetBadge(order.id);
}

std::shared_ptr<const CardListDelegate::Layout>
DeskOrderCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index);
    if (!order)
        return std::make_shared<Layout>();
    // The cached layouts belong to one width and one text scale; a change of either makes all of
    // them useless.
    if (width != m_cardsWidth || !qFuzzyCompare(scale, m_cardsScale)) {
        m_cards.clear();
        m_cardsWidth = width;
        m_cardsScale = scale;
    }
    const std::optional<DeskFleetBadge> badge = badgeFor(*order);
    // An online order "A7" without a badge has the key "A7+" and offline "A7-". With a badge "5
    // min" and the icon "truck" it is "A7+|truck|5 min", or "A7+|truck!5 min" as an alert. The
    // order's other fields are not in the key, so an order changed under the same id needs
    // forgetCards.
    QString key = order->id + (online() ? u'+' : u'-');
    if (badge)
        key += u'|' + badge->icon.name + (badge->alert ? u'!' : u'|') + badge->text;
    if (const auto known = m_cards.constFind(key); known != m_cards.constEnd())
        return *known;
    // Badge texts change with the fleet: what no row shows any longer goes.
    if (m_cards.size() > 4 * qMax(1, index.model()->rowCount()))
        m_cards.clear();
    return *m_cards.insert(key, layoutFor(*order, width, scale));
}

// Both stores have to go: if only the base's layouts were dropped, measure would find the old card
// in m_cards again.
void DeskOrderCardDelegate::forgetCards()
{
    m_cards.clear();
    forgetLayouts();
}

// Drops the layouts whose badge or connection no longer matches and tells whether a height
// changed. Just a badge that comes or goes does that: "5 min" turning into "4 min" needs a
// repaint, and a disabled button keeps its box. The rows have to be in the view's order, as their
// position is used as the row number.
bool DeskOrderCardDelegate::forgetChangedCards(const std::vector<OrderV2Model> &rows)
{
    const bool onlineNow = online();
    bool heightsChanged = false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto *measured = static_cast<const DeskLayout *>(measuredLayout(int(row)));
        // A row that has not been measured holds nothing outdated.
        if (!measured)
            continue;
        const std::optional<DeskFleetBadge> badge = badgeFor(rows[row]);
        if (badge == measured->badge && onlineNow == measured->online)
            continue;
        heightsChanged = heightsChanged || badge.has_value() != measured->badge.has_value();
        // m_cards can stay as it is, because the new badge or connection leads to another key.
        forgetLayout(int(row));
    }
    return heightsChanged;
}

void DeskOrderCardDelegate::paintCard(QPainter &painting, const QStyleOptionViewItem &option,
                                      const QModelIndex &index, const Layout &measured,
                                      qreal scale) const
{
    // A row without an order was measured as a bare Layout, so this return has to come before the
    // cast to DeskLayout. The boxes are drawn as measured, which needs a painter whose origin is
    // the row's top left corner.
    const OrderV2Model *order = RowListModel<OrderV2Model>::rowAt(index);
    if (!order)
        return;
    QPainter *painter = &painting;
    const QWidget *context = m_args.view;
    const VornaTheme &theme = VornaTheme::of(context);
    const auto &layout = static_cast<const DeskLayout &>(measured);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = paintOrderCardFrame(*painter, layout.card, kDeskCardRadius,
                                            option.state & QStyle::State_HasFocus, theme);
    // The status edge, clipped to the card's rounded outline.
    {
        QPainterPath outline;
        outline.addRoundedRect(card, kDeskCardRadius, kDeskCardRadius);
        // The inner save and restore end the clip here; otherwise it would apply to everything
        // drawn after it.
        painter->save();
        painter->setClipPath(outline);
        painter->fillRect(QRectF(card.left(), card.top(), kDeskCardEdge, card.height()),
                          orderStatusV2Color(context, order->status));
        painter->restore();
    }

    const auto drawText = [&](const QRectF &box, const TextStyle &style, const QString &text,
                              Qt::Alignment alignment) {
        paintCardLine(*painter, box, style, text, alignment, scale);
    };
    layout.head.paint(*painter, context, order->orderNumber, order->status, theme, scale);

    for (const DeskLayout::Text &text : layout.texts) {
        const QColor color = text.role == DeskTextRole::contact ? theme.textPrimary
                             : text.role == DeskTextRole::note  ? theme.textTertiary
                                                                : theme.textSecondary;
        // The font and the wrapping have to match those in addText, or the text would no longer
        // fit the box counted for it.
        const TextStyle style = smRegular(color);
        painter->setFont(style.font(scale));
        painter->setPen(style.color);
        painter->drawText(text.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text.text);
    }
    // The box is null when the order could not be corrected at the time of measuring.
    if (!layout.correctLink.isNull()) {
        QFont font = smRegular({}).font(scale);
        font.setUnderline(true);
        painter->setFont(font);
        painter->setPen(KitInk::accentText(theme));
        painter->drawText(layout.correctLink, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          l10n::correctOrderLink(context));
    }
    for (const auto &[text, box] : layout.goods)
        drawText(box, smRegular(theme.textSecondary), text, Qt::AlignLeft | Qt::AlignVCenter);
    drawText(layout.total, mdSemibold(theme.textPrimary),
             npr(context, double(order->totals.grandTotal)), Qt::AlignRight | Qt::AlignVCenter);

    // Drawn from the measured layout and not asked from the fleet again, so the text is the one
    // the box was sized for.
    if (layout.badge) {
        const bool alert = layout.badge->alert;
        const QColor fill = alert ? theme.dangerTint : theme.accentTint;
        const QColor ink =
            alert ? readableOn(theme.danger, fill, theme.textContrast) : theme.onAccentTint;
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(layout.badgeBox, layout.badgeBox.height() / 2,
                                 layout.badgeBox.height() / 2);
        const QRectF icon(layout.badgeBox.left() + Spacing::s8,
                          layout.badgeBox.center().y() - kDeskBadgeIcon / 2.0, kDeskBadgeIcon,
                          kDeskBadgeIcon);
        paintVornaIcon(*painter, icon, layout.badge->icon, kDeskBadgeIcon, ink);
        // The text gets what the icon and the padding leave. In a box 100 wide with padding 8, an
        // icon of 16 and a gap of 4 it runs from 28 to 92.
        drawText(QRectF(icon.right() + Spacing::s4, layout.badgeBox.top(),
                        layout.badgeBox.right() - Spacing::s8 - icon.right() - Spacing::s4,
                        layout.badgeBox.height()),
                 xsMedium(ink), layout.badge->text, Qt::AlignLeft | Qt::AlignVCenter);
    }

    for (const DeskLayout::Button &button : layout.buttons) {
        const QColor base = isDangerAction(button.action) ? theme.danger : theme.accent;
        // The label and the outline start from the same colour but are adjusted to different
        // contrasts, one for text and one for marks.
        const QColor ink = button.enabled ? KitInk::onSurfaces(theme, base, theme.textContrast)
                                          : KitInk::disabledLabel(theme);
        const QColor edge = button.enabled ? KitInk::onSurfaces(theme, base, theme.markContrast)
                                           : KitInk::disabledLabel(theme);
        painter->setPen(QPen(edge, 1));
        painter->setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on its path. Moving the path in by half keeps the stroke
        // inside the box: from 0 to 100 the path runs from 0.5 to 99.5.
        const QRectF box = button.box.adjusted(0.5, 0.5, -0.5, -0.5);
        painter->drawRoundedRect(box, box.height() / 2, box.height() / 2);
        drawText(button.box.adjusted(kDeskButtonPadding / 2.0, 0, -kDeskButtonPadding / 2.0, 0),
                 smSemibold(ink), button.label, Qt::AlignCenter);
    }
    painter->restore();
}

QRect DeskOrderCardDelegate::actionRect(const OrderV2Model &order, const QRect &rowRect,
                                        DealerOrderAction action) const
{
    const std::unique_ptr<DeskLayout> layout =
        layoutFor(order, rowRect.width(), m_args.view->textScale());
    for (const DeskLayout::Button &button : layout->buttons) {
        if (button.action == action)
            return button.box.translated(rowRect.topLeft()).toAlignedRect();
    }
    return {};
}

}  // namespace vorna
