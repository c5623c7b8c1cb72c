/*
 * Draws history cards in two steps. Measuring turns an order into a flat list of pieces with their
 * boxes, fonts, colours and wrapped lines, plus the buttons' hit boxes and the card's height;
 * painting then walks that list without going back to the order. A builder carries the running y,
 * so each section starts below the one before. The kind of list and whether the user acts as a
 * business decide which sections and buttons appear. Whatever was read while measuring stays in a
 * layout until it is measured again.
 */
#include "history_card_delegate.h"

#include "features/history/data/models/legacy_order.h"

#include "core/format/format_to_locale.h"
#include "core/format/time_calculator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace vorna {

namespace {

// Spacing stays fixed while text scales. The margin is taken whole at the sides and halved above
// and below, so two neighbouring cards are one whole margin apart.
constexpr qreal kHistoryCardMargin = Spacing::s8;
constexpr qreal kHistoryCardPadding = Spacing::s12;
constexpr qreal kHistoryCardGap = Spacing::s8;
constexpr qreal kHistoryCardRadius = 10;
constexpr qreal kHistoryPillPad = Spacing::s8;
// The least height of a button, before the scale is applied.
constexpr qreal kHistoryButtonHeight = 36;
// The side of one star before scaling; a narrow column makes it smaller.
constexpr qreal kHistoryOwnStar = 25;

enum class PieceKind { text, pill, button, stars, icon };

// One thing to draw. The box is relative to the row's top left corner, and the fields a kind does
// not use keep their defaults.
struct CardPiece
{
    PieceKind kind = PieceKind::text;
    QRectF box{};
    QStringList lines{};
    QFont font{};
    QColor ink{};
    QColor fill{};
    // Set for buttons and copied into their hit box; -1 marks a piece that does nothing when
    // tapped.
    int action = -1;
    double stars = 0;
    VornaIcon icon{};
    Qt::Alignment alignment = Qt::AlignLeft;
};

// text wrapped at width into at most maxLines, the last ending in an ellipsis when cut.
QStringList wrapped(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QStringList lines;
    // Empty text still yields one line, so a missing value keeps its height and the rows below do
    // not move up.
    if (text.isEmpty())
        return {QString()};
    QTextLayout layout(text, font);
    QTextOption option;
    // A word longer than the line, such as a number without spaces, breaks inside instead of
    // running out of its box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no text length until it is given its width, so this must come before
        // textLength is read.
        line.setLineWidth(width);
        // On the last line allowed, all the remaining text is taken and elided, which adds the
        // ellipsis just when it does not fit. With maxLines 2 this happens once one line is
        // stored; a maxLines of 0 sets no limit.
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Uses the same line spacing as the painting of text does; if the two differed, lines would drift
// out of the measured box.
qreal linesHeight(const QFont &font, int count)
{
    return QFontMetricsF(font).lineSpacing() * count;
}

// Reads a rating as 0 to 5. "4.5" gives 4.5, "7" gives 5, "-1" gives 0, and text that is no finite
// number gives 0.
double ratingValue(const QString &ratings)
{
    bool ok = false;
    const double value = ratings.toDouble(&ok);
    return ok && std::isfinite(value) ? qBound(0.0, value, 5.0) : 0.0;
}

VornaIcon linkedStatusIcon(const QString &status)
{
    if (status == legacy_status::kOrdered)
        return {QStringLiteral("schedule")};
    if (status == legacy_status::kOngoing)
        return {QStringLiteral("two_wheeler")};
    if (status == legacy_status::kCompleted)
        return {QStringLiteral("done_all")};
    if (status == legacy_status::kCancalled)
        return {QStringLiteral("cancel"), true};
    // An unknown status gets the cancelled glyph, without the flag set for a real cancellation.
    return {QStringLiteral("cancel")};
}

// The colours are blended over the card's maroon in advance, because the pill picks its ink by
// contrast and needs the colour as it will be seen. The gold grows stronger as the order advances,
// from 0.35 to 0.5 to 0.75; cancelled and unknown statuses share the rose.
QColor statusPillFill(const QString &status)
{
    if (status == legacy_status::kOrdered)
        return composeOver(withOpacity(VornaColors::brandGold, 0.35), VornaColors::brandMaroon);
    if (status == legacy_status::kOngoing)
        return composeOver(withOpacity(VornaColors::brandGold, 0.5), VornaColors::brandMaroon);
    if (status == legacy_status::kCompleted)
        return composeOver(withOpacity(VornaColors::brandGold, 0.75), VornaColors::brandMaroon);
    return composeOver(withOpacity(VornaColors::dustyRose, 0.6), VornaColors::brandMaroon);
}

// Builds a card top to bottom.
class CardBuilder
{
public:
    CardBuilder(qreal left, qreal width, qreal top, qreal scale, double contrast)
        : m_left(left)
        , m_width(width)
        , m_y(top)
        , m_scale(scale)
        , m_contrast(contrast)
    {}

    // The style is asked for with an empty colour because just its font is used; the ink is kept
    // in the piece.
    QFont font(TextStyle (*style)(const QColor &)) const { return style({}).font(m_scale); }
    qreal y() const { return m_y; }
    // The one way to move down. The methods that make pieces leave y alone, so a caller has to
    // skip the height it used or the next piece lands on top.
    void skip(qreal height) { m_y += height; }
    qreal left() const { return m_left; }
    qreal width() const { return m_width; }

    // A text in the box from x, width wide, at the builder's line; its height.
    qreal text(std::vector<CardPiece> &pieces, qreal x, qreal top, qreal width, const QString &text,
               const QFont &font, int maxLines, const QColor &ink = VornaColors::white,
               Qt::Alignment alignment = Qt::AlignLeft) const
    {
        CardPiece piece{.kind = PieceKind::text, .font = font, .ink = ink, .alignment = alignment};
        piece.lines = wrapped(text, font, width, maxLines);
        // The height follows the lines really used, not the limit: a one-line text with maxLines 2
        // takes one line.
        piece.box = QRectF(x, top, width, linesHeight(font, int(piece.lines.size())));
        pieces.push_back(piece);
        return piece.box.height();
    }

    // Returns the piece without storing it, so that the caller can use its width or move it first.
    CardPiece pill(qreal x, qreal top, const QString &text, const QColor &fill, qreal maxWidth) const
    {
        const QFont pillFont = font(&xsSemibold);
        const QFontMetricsF metrics(pillFont);
        // As wide as its text plus padding, up to maxWidth. With padding 8, a text of 50 asks for
        // 66; a maxWidth of 60 leaves 44 for the text, which is then elided.
        const qreal width = qMin(maxWidth, metrics.horizontalAdvance(text) + 2 * kHistoryPillPad);
        CardPiece piece{.kind = PieceKind::pill, .font = pillFont, .fill = fill};
        // White on the fill, else black; where neither reaches the ratio the fill lightens
        // under black.
        piece.ink = VornaColors::white;
        // A result other than white means that white fell short of the ratio on this fill.
        if (readableOn(VornaColors::white, fill, m_contrast) != VornaColors::white) {
            piece.ink = VornaColors::black;
            // The arguments swap roles: now the fill is the colour to adjust, and the black text
            // is what it must contrast with.
            piece.fill = readableOn(fill, VornaColors::black, m_contrast);
        }
        piece.lines = {metrics.elidedText(text, Qt::ElideRight, width - 2 * kHistoryPillPad)};
        piece.box = QRectF(x, top, width, metrics.height() + Spacing::s4);
        return piece;
    }

    // Wraps its label onto two lines at most and, like pill, leaves storing the piece to the
    // caller.
    CardPiece button(qreal x, qreal top, qreal width, const QString &text, int action) const
    {
        const QFont buttonFont = font(&xsSemibold);
        CardPiece piece{.kind = PieceKind::button,
                        .font = buttonFont,
                        .ink = VornaColors::black,
                        .fill = VornaColors::brandGold,
                        .action = action,
                        .alignment = Qt::AlignHCenter};
        piece.lines = wrapped(text, buttonFont, width - 2 * Spacing::s8, 2);
        // The minimum height grows with the scale just above 4/3: at scale 1 it is 36, at scale 2
        // it is 36 * 1.5 = 54. A label on two lines can push the button higher.
        const qreal height = qMax(kHistoryButtonHeight * qMax<qreal>(1, m_scale * 0.75),
                                  linesHeight(buttonFont, int(piece.lines.size())) + Spacing::s12);
        piece.box = QRectF(x, top, width, height);
        return piece;
    }

private:
    qreal m_left;
    qreal m_width;
    qreal m_y;
    qreal m_scale;
    double m_contrast;
};

}  // namespace

// Adds the pieces to the base layout's height and hit boxes. paintCard casts back to this type, so
// measure must not return another.
struct HistoryCardDelegate::CardLayout final : CardListDelegate::Layout
{
    std::vector<CardPiece> pieces;
};

// The base gets a callable rather than a number, so the text scale is read from the view when
// needed.
HistoryCardDelegate::HistoryCardDelegate(PagedListView *view, Kind kind,
                                         std::function<bool()> actingAsBusiness)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_kind(kind)
    , m_actingAsBusiness(std::move(actingAsBusiness))
{}

// Stored layouts carry hit boxes that are enabled or not by this flag, so a change must drop them;
// an unchanged flag keeps them.
void HistoryCardDelegate::setSkeleton(bool skeleton)
{
    if (m_skeleton == skeleton)
        return;
    m_skeleton = skeleton;
    forgetLayouts();
}

// True for a completed, unsettled order that somebody other than the business delivered. A blank
// deliveredBy or the value "business" gives false, so there must be a deliverer who can owe the
// money.
bool HistoryCardDelegate::offersMarkPaid(const Order &order)
{
    return order.requestStatus == legacy_status::kCompleted && !order.settledWithBusiness &&
           !order.deliveredBy.trimmed().isEmpty() && order.deliveredBy != u"business";
}

// A status outside the first three reads as cancelled, matching the fallbacks of the pill colour
// and the status icon.
QString HistoryCardDelegate::statusLabel(const QWidget *context, const QString &status)
{
    if (status == legacy_status::kOrdered)
        return l10n::ordered(context);
    if (status == legacy_status::kOngoing)
        return l10n::ongoing(context);
    if (status == legacy_status::kCompleted)
        return l10n::completed(context);
    return l10n::cancalled(context);
}

std::shared_ptr<const CardListDelegate::Layout>
HistoryCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<CardLayout>();
    const Order *order = RowListModel<Order>::rowAt(index);
    // A row without an order gets a layout with no pieces or hit boxes instead of a null pointer.
    if (!order)
        return layout;
    const QWidget *context = view();
    const VornaTheme &theme = VornaTheme::of(view());
    const bool linked = m_kind == Kind::linked;
    // Cannot be true in the linked list, and an empty callback counts as no. The answer is read
    // while measuring, so a stored layout keeps the one it was built with.
    const bool business = !linked && m_actingAsBusiness && m_actingAsBusiness();
    // With a margin of 8 and padding of 12, a row 360 wide gives left = 20 and inner = 320.
    const qreal left = kHistoryCardMargin + kHistoryCardPadding;
    const qreal inner = width - 2 * left;
    // Starts below half a margin and the padding; the same two are added again at the bottom for
    // the height.
    CardBuilder card(left, inner, kHistoryCardMargin / 2 + kHistoryCardPadding, scale,
                     theme.textContrast);
    std::vector<CardPiece> &pieces = layout->pieces;
    const QFont label = card.font(&xsRegular);
    const QFont value = card.font(&smMedium);
    const QFont heading = card.font(&smSemibold);
    const QString window = l10n::deliveryDate(context) + QStringLiteral(": ") +
                           order->deliveryDate + QStringLiteral(", ") + order->deliveryTime;
    const QString age = timeAgo(context, order->date);

    // The head: the status and the order's number and age, or the window and a status icon.
    if (linked) {
        // The icon grows with the text, and the text beside it gets the width that is left.
        const qreal iconSize = 24 * scale;
        const qreal height = card.text(pieces, left, card.y(), inner - iconSize - kHistoryCardGap,
                                       window + QStringLiteral(" · ") + age, value, 2);
        pieces.push_back({.kind = PieceKind::icon,
                          .box = QRectF(left + inner - iconSize, card.y(), iconSize, iconSize),
                          .ink = VornaColors::white,
                          .icon = linkedStatusIcon(order->requestStatus)});
        // Text and icon share one top, so the taller of them decides where the ticket number goes.
        card.skip(qMax(height, iconSize) + Spacing::s4);
        card.skip(card.text(pieces, left, card.y(), inner,
                            QStringLiteral("#") + order->ticketId, heading, 1) +
                  Spacing::s4);
    } else {
        // Half the inner width at most, so a long translated status leaves room for the number and
        // age on the right.
        CardPiece status = card.pill(left, card.y(), statusLabel(context, order->requestStatus),
                                     statusPillFill(order->requestStatus), inner / 2);
        pieces.push_back(status);
        const qreal rightX = left + status.box.width() + kHistoryCardGap;
        const qreal rightWidth = inner - status.box.width() - kHistoryCardGap;
        // Collects the height of the right side: the ticket first, then the age below it.
        qreal right = card.text(pieces, rightX, card.y(), rightWidth,
                                QStringLiteral("#") + order->ticketId, heading, 1,
                                VornaColors::white, Qt::AlignRight);
        right += card.text(pieces, rightX, card.y() + right, rightWidth, age, label, 1,
                           VornaColors::white, Qt::AlignRight);
        card.skip(qMax(status.box.height(), right) + Spacing::s4);
        card.skip(card.text(pieces, left, card.y(), inner, window, value, 2) + Spacing::s4);
    }

    // The amount, its settlement and who delivers.
    if (linked || business) {
        // Without a total the whole row is left out, settlement pill included.
        if (!order->totalAmount.isEmpty()) {
            const QString amount = l10n::totalAmount(context) + QStringLiteral(": ") +
                                   npr(context, order->totalAmount);
            const bool completed = order->requestStatus == legacy_status::kCompleted;
            // Stays an empty piece of height 0 unless the order is completed, so the height
            // comparison below needs no special case.
            CardPiece settled;
            if (completed) {
                // Measured at x = 0 first because the amount's width depends on the pill's; it
                // gets its real place afterwards.
                settled = card.pill(0, card.y(),
                                    order->settledWithBusiness ? l10n::settlementPaid(context)
                                                               : l10n::settlementUnpaid(context),
                                    order->settledWithBusiness
                                        ? composeOver(withOpacity(VornaColors::brandGold, 0.3),
                                                      VornaColors::brandMaroon)
                                        : VornaColors::dustyRose,
                                    inner / 3);
            }
            const qreal amountWidth =
                completed ? inner - settled.box.width() - kHistoryCardGap : inner;
            const qreal height = card.text(pieces, left, card.y(), amountWidth, amount, value, 2);
            if (completed) {
                // With inner 320, a pill 60 wide and a gap of 8, the amount gets 252 and the pill
                // starts 260 in, ending flush with the right edge at 320.
                settled.box.moveLeft(left + amountWidth + kHistoryCardGap);
                pieces.push_back(settled);
            }
            card.skip(qMax(height, settled.box.height()) + Spacing::s4);
        }
        // Chooses between the "delivering" and "delivered" labels; a cancelled order takes the
        // latter.
        const bool underway = order->requestStatus == legacy_status::kOrdered ||
                              order->requestStatus == legacy_status::kOngoing;
        // deliveredBy stands in when there is no name at all. A name that is present but blank
        // does not fall back to it and reads as not assigned.
        const QString name = order->deliveredByName.value_or(order->deliveredBy);
        const QString who = name.trimmed().isEmpty() ? l10n::notAssigned(context) : name;
        card.skip(card.text(pieces, left, card.y(), inner,
                            (underway ? l10n::deliveringByLabel(context)
                                      : l10n::deliveredByLabel(context)) +
                                QStringLiteral(": ") + who,
                            value, 2) +
                  Spacing::s4);
    }

    // Two columns: the customer's side and the cylinder's.
    card.skip(Spacing::s4);
    // An inner width of 320 gives (320 - 8) / 2 = 156 for each column, the right one starting 164
    // in.
    const qreal columnWidth = (inner - kHistoryCardGap) / 2;
    const qreal rightX = left + columnWidth + kHistoryCardGap;
    // Each column runs on its own y while the card's stays at their shared top. The helper below
    // advances whichever y it is given.
    qreal leftY = card.y();
    const auto pair = [&](qreal x, qreal &y, const QString &title, const QString &text,
                          int lines) {
        y += card.text(pieces, x, y, columnWidth, title, label, 2);
        y += card.text(pieces, x, y, columnWidth, text, value, lines) + Spacing::s8;
    };
    pair(left, leftY, l10n::phoneNumber(context), order->phoneNumber, 1);
    pair(left, leftY, l10n::deliveryLocation(context), order->deliveryLocation, 2);
    pair(left, leftY, l10n::cylinder(context),
         order->isExchangeOrder() ? l10n::gasExchange(context) : l10n::newGasCylinder(context), 2);
    qreal rightY = card.y();
    pair(rightX, rightY, l10n::cylinder(context),
         l10n::full(context) + u' ' + l10n::cylinder(context), 2);
    pair(rightX, rightY, l10n::quantity(context), order->cylinderQty, 1);
    const QString &status = order->requestStatus;
    // One slot at the foot of the right column, first match wins: a call button while the order is
    // underway, stars when it has a rating, a dash for a finished linked order, a rate button for
    // a user who is not acting as a business. Otherwise the slot stays empty.
    if (status == legacy_status::kOrdered || status == legacy_status::kOngoing) {
        CardPiece button = card.button(rightX, rightY, columnWidth,
                                       QStringLiteral(" ") + l10n::call(context), call);
        pieces.push_back(button);
        rightY += button.box.height();
    } else if (!order->ratings.isEmpty()) {
        // Five stars must fit the column. In one 156 wide, scale 1 keeps 25 each, while scale 2
        // would need 250 in all and is cut to 31.2 each.
        const qreal star = qMin(kHistoryOwnStar * scale, columnWidth / 5);
        pieces.push_back({.kind = PieceKind::stars,
                          .box = QRectF(rightX, rightY, star * 5, star),
                          .ink = VornaColors::brandGold,
                          .stars = ratingValue(order->ratings)});
        rightY += star;
    } else if (linked && (status == legacy_status::kCompleted ||
                          status == legacy_status::kCancalled)) {
        rightY += card.text(pieces, rightX, rightY, columnWidth, QStringLiteral("—"), value, 1);
    } else if (!linked && !business) {
        CardPiece button = card.button(rightX, rightY, columnWidth, l10n::ratings(context), rate);
        pieces.push_back(button);
        rightY += button.box.height();
    }
    // skip takes a distance, so the shared top is subtracted from the lower end of the two
    // columns.
    card.skip(qMax(leftY, rightY) - card.y() + Spacing::s4);

    // The actions below, flowing onto as many rows as the width needs.
    std::vector<std::pair<QString, int>> actions;
    // A linked card gets map and status; a business card gets these, mark as paid when offered,
    // and share; the remaining cards get share alone.
    if (linked || business) {
        actions.emplace_back(l10n::viewOnMap(context), map);
        actions.emplace_back(l10n::changeOrderStatus1(context), changeStatus);
    }
    if (business && offersMarkPaid(*order))
        actions.emplace_back(l10n::markAsPaid(context), markPaid);
    if (!linked)
        actions.emplace_back(l10n::shareReceipt(context), share);
    // The limit scales with the text, so larger text goes to two per row sooner. At scale 1 an
    // inner width of 320 gives two buttons of 156, and 400 gives four of 94; at scale 1.5 four
    // need 540.
    const int perRow = inner < 360 * scale ? 2 : 4;
    const qreal buttonWidth = (inner - kHistoryCardGap * (perRow - 1)) / perRow;
    qreal rowHeight = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int column = int(i) % perRow;
        // A new row starts below the tallest button of the row just ended. With three buttons, two
        // per row, this happens at i = 2.
        if (column == 0 && i > 0) {
            card.skip(rowHeight + kHistoryCardGap);
            rowHeight = 0;
        }
        CardPiece button = card.button(left + column * (buttonWidth + kHistoryCardGap), card.y(),
                                       buttonWidth, actions[i].first, actions[i].second);
        rowHeight = qMax(rowHeight, button.box.height());
        pieces.push_back(button);
    }
    // The loop moves down just when it begins a further row, so the last row's height is still to
    // be added.
    card.skip(rowHeight);
    // Collects hit boxes in one pass at the end, which covers the call and rate buttons along with
    // the actions. The wrapped lines are joined again for the name, and a skeleton card's boxes
    // are disabled.
    for (CardPiece &piece : pieces) {
        if (piece.kind == PieceKind::button) {
            layout->hits.push_back({.box = piece.box,
                                    .action = piece.action,
                                    .name = piece.lines.join(u' '),
                                    .enabled = !m_skeleton});
        }
    }
    // Rounded up because the height is a whole number and rounding down would cut into the bottom
    // edge.
    layout->height = int(std::ceil(card.y() + kHistoryCardPadding + kHistoryCardMargin / 2));
    return layout;
}

// Draws the pieces in the order they were measured. The skeleton flag and the theme are read at
// paint time, the rest comes from the layout.
void HistoryCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &, const Layout &measured, qreal scale) const
{
    const auto &layout = static_cast<const CardLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a margin above and half below: with a margin of 8, a row 200 high holds a card from y =
    // 4 to y = 196.
    const QRectF card(kHistoryCardMargin, kHistoryCardMargin / 2,
                      option.rect.width() - 2 * kHistoryCardMargin,
                      layout.height - kHistoryCardMargin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_skeleton ? theme.surfaceMuted : VornaColors::brandMaroon);
    painter.drawRoundedRect(card, kHistoryCardRadius, kHistoryCardRadius);
    if (!m_skeleton && (option.state & QStyle::State_HasFocus)) {
        painter.setPen(QPen(VornaColors::brandGold, 2));
        // The brush must be cleared, or the focus ring would fill the card again.
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its path, so moving the path in by 1 keeps the whole ring inside
        // the card's edge.
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kHistoryCardRadius, kHistoryCardRadius);
    }
    for (const CardPiece &piece : layout.pieces) {
        if (m_skeleton) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.skeletonBase);
            // Text bones lose 15 percent at top and bottom, which parts bones stacked without a
            // gap: a box 40 high gives a bone 28 high.
            const qreal inset = piece.kind == PieceKind::text ? piece.box.height() * 0.15 : 0;
            QRectF bone = piece.box.adjusted(0, inset, 0, -inset);
            if (piece.kind == PieceKind::text && !piece.lines.isEmpty()) {
                // A text bone is as wide as its first line, but at least 24 so that a short or
                // empty text still shows, and no wider than its box.
                const qreal used = QFontMetricsF(piece.font).horizontalAdvance(piece.lines.first());
                bone.setWidth(qMin(bone.width(), qMax<qreal>(24, used)));
            }
            painter.drawRoundedRect(bone, 4, 4);
            continue;
        }
        switch (piece.kind) {
        case PieceKind::pill:
        case PieceKind::button: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(piece.fill);
            // Half the height gives the pill fully round ends.
            const qreal radius = piece.kind == PieceKind::pill ? piece.box.height() / 2 : Radius::r8;
            painter.drawRoundedRect(piece.box, radius, radius);
            painter.setPen(piece.ink);
            painter.setFont(piece.font);
            // The measured line breaks are kept by the newlines. The side inset here is smaller
            // than the one taken off when the text was wrapped or elided, which leaves measured
            // lines room to stay whole.
            painter.drawText(piece.box.adjusted(Spacing::s4, 0, -Spacing::s4, 0),
                             Qt::AlignCenter | Qt::TextWordWrap, piece.lines.join(u'\n'));
            break;
        }
        case PieceKind::text: {
            painter.setPen(piece.ink);
            painter.setFont(piece.font);
            // Each line gets its own strip of this height, the same step linesHeight counted when
            // the box was measured.
            const qreal line = QFontMetricsF(piece.font).lineSpacing();
            for (int i = 0; i < piece.lines.size(); ++i) {
                painter.drawText(QRectF(piece.box.left(), piece.box.top() + i * line,
                                        piece.box.width(), line),
                                 int(piece.alignment | Qt::AlignVCenter), piece.lines[i]);
            }
            break;
        }
        case PieceKind::stars: {
            const qreal star = piece.box.height();
            for (int i = 0; i < 5; ++i) {
                // The share of star i that is filled. A rating of 3.6 gives three full stars, then
                // 0.6 for a half and 0 for an outline; 3.8 rounds its fourth star up to full, and
                // 3.2 leaves it an outline.
                const double fill = qBound(0.0, piece.stars - i, 1.0);
                const VornaIcon icon{fill >= 0.75   ? QStringLiteral("star")
                                     : fill >= 0.25 ? QStringLiteral("star_half")
                                                    : QStringLiteral("star_border")};
                paintVornaIcon(painter, QRectF(piece.box.left() + i * star, piece.box.top(),
                                               star, star),
                               icon, star, piece.ink);
            }
            break;
        }
        case PieceKind::icon:
            paintVornaIcon(painter, piece.box, piece.icon, piece.box.height(), piece.ink);
            break;
        }
    }
    // The scale is already in the measured fonts and boxes, so applying it here would count it
    // twice.
    Q_UNUSED(scale);
}

}  // namespace vorna
