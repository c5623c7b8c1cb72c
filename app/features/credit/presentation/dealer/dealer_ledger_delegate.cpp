/*
 * Lays out and paints one ledger entry in two steps. measure picks the texts and works out each
 * box for a width and a text scale; paintCard then draws from that layout, taking colours from the
 * current theme and adding nothing but the shaped form of wrapped texts. Both must use the same
 * text styles, or lines would not fit their boxes. rowText builds the spoken row from the same
 * text helpers, so it agrees with the painted one.
 */
#include "dealer_ledger_delegate.h"

#include "features/credit/api/credit_transaction_model.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <cmath>
#include <cstdlib>
#include <map>

namespace vorna {

namespace {

constexpr qreal kLedgerMargin = Spacing::s4;
constexpr qreal kLedgerPadding = Spacing::s12;
constexpr qreal kLedgerGap = Spacing::s4;
constexpr qreal kLedgerPillPadding = Spacing::s8;
constexpr qreal kLedgerPillGap = Spacing::s4;
constexpr qreal kLedgerRadius = Radius::r10;
// The least width given to the content, and to the brands beside the amount, so wrapping never
// works with a zero or negative width.
constexpr qreal kLedgerNarrowest = 40;

// What an entry was: a loan's kind, else sent to or received from the customer.
QString ledgerWhat(const QWidget *context, const CreditTransactionModel &entry)
{
    if (entry.kind == QLatin1String("lend"))
        return l10n::lendRowLent(context);
    if (entry.kind == QLatin1String("lend_return"))
        return l10n::lendRowReturned(context);
    if (entry.kind == QLatin1String("deposit_kept"))
        return l10n::lendDepositKeptLbl(context);
    // An amount of 0 counts as received, since just a figure above 0 is sent.
    return entry.amount > 0 ? l10n::entryDirectionSend(context)
                            : l10n::entryDirectionReceived(context);
}

// A loan's direction comes from its kind and not its amount: a lend with amount 0 is still
// outgoing. Other entries go by the sign.
bool ledgerOutgoing(const CreditTransactionModel &entry)
{
    return entry.isLoan() ? entry.kind == QLatin1String("lend") : entry.amount > 0;
}

// The cylinder type of the entry's first line; empty without lines.
QString ledgerType(const QWidget *context, const CreditTransactionModel &entry)
{
    if (entry.cylinders.empty())
        return {};
    // The first line speaks for the whole entry, and a type that is neither half nor empty reads
    // as full.
    const QString &type = entry.cylinders.front().type;
    if (type == QLatin1String("half"))
        return l10n::stockHalfLbl(context);
    if (type == QLatin1String("empty"))
        return l10n::stockEmptyLbl(context);
    return l10n::stockFullLbl(context);
}

// Counts lose their sign, as the direction has its own pill. Lines of brand A with -2 and of no
// brand with 3 give "A 2 · — 3".
QString ledgerBrands(const CreditTransactionModel &entry)
{
    if (entry.cylinders.empty())
        return QStringLiteral("—");
    QStringList lines;
    for (const CreditCylinderLineModel &line : entry.cylinders)
        lines.push_back((line.brandName.isEmpty() ? QStringLiteral("—") : line.brandName) + u' ' +
                        QString::number(std::llabs(line.qty)));
    return lines.join(QStringLiteral(" · "));
}

// Just the plus is added here; a figure below 0 goes to npr with its sign.
QString ledgerAmount(const QWidget *context, qint64 amount)
{
    if (amount == 0)
        return QStringLiteral("—");
    return (amount > 0 ? QStringLiteral("+") : QString()) + npr(context, double(amount));
}

// Empty when there is nothing to tell, which makes measure leave out the box and rowText leave out
// the part.
QString ledgerDeposit(const QWidget *context, const CreditTransactionModel &entry)
{
    if (!entry.isLoan() || entry.deposit == 0)
        return {};
    return l10n::lendDepositAmount(context, npr(context, double(std::llabs(entry.deposit))));
}

// The height of 100000 is plain headroom, so that width alone decides where lines break. The
// result keeps the full width asked for and is at least one line tall, even for an empty text.
QRectF wrappedBox(const QFontMetricsF &metrics, qreal left, qreal top, qreal width,
                  const QString &text)
{
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 100000), Qt::TextWordWrap, text);
    return {left, top, width, std::max(box.height(), metrics.height())};
}

}  // namespace

// For a dispute just its flag, date and note with their two boxes are filled; the card and the
// other boxes stay null. The shaped texts are mutable because paintCard receives the layout as
// const.
struct DealerLedgerDelegate::LedgerLayout final : CardListDelegate::Layout
{
    // outgoing tints the first pill and due colours the amount. They can differ: a lend with
    // amount 0 is outgoing but not due.
    bool dispute = false;
    bool outgoing = false;
    bool due = false;
    QString date;
    QString what;
    QString type;
    QString brands;
    QString amount;
    QString deposit;
    QString note;
    QRectF card;
    QRectF dateBox;
    QRectF whatPill;
    QRectF typePill;
    QRectF brandsBox;
    QRectF amountBox;
    QRectF depositBox;
    QRectF noteBox;
    // The wrapped texts, laid out once: a scroll frame only draws them.
    mutable std::map<int, QStaticText> shaped;
};

namespace {

// Draws text wrapped in box in style, from the layout kept under slot.
void drawShaped(QPainter &painter, std::map<int, QStaticText> &shaped, int slot,
                const TextStyle &style, const QRectF &box, const QString &text, qreal scale)
{
    // The slot alone is the key, so one slot must stand for the same text and width throughout a
    // layout's life. The colour is set on each draw and may change with the theme.
    const QFont font = style.font(scale);
    auto found = shaped.find(slot);
    if (found == shaped.end()) {
        QStaticText prepared(text);
        // Notes and brand names are data: left to detect the format, QStaticText would render a
        // text that looks like markup as rich text.
        prepared.setTextFormat(Qt::PlainText);
        prepared.setTextWidth(box.width());
        prepared.prepare(QTransform(), font);
        found = shaped.emplace(slot, std::move(prepared)).first;
    }
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawStaticText(box.topLeft(), found->second);
}

}  // namespace

// The scale is passed as a function, so it can be asked of the view afresh instead of being fixed
// here. The view must live as long as that function may be called.
DealerLedgerDelegate::DealerLedgerDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
{}

QString DealerLedgerDelegate::rowText(const QWidget *context, const CreditTransactionModel &entry)
{
    const QString date = formatInKathmandu(entry.occurredAt);
    // A dispute has no direction, brands or amount to read out, so it ends here, with the same
    // fallback text that measure uses.
    if (entry.kind == QLatin1String("dispute"))
        return date + QStringLiteral(", ") +
               (entry.note.isEmpty() ? l10n::raiseDispute(context) : entry.note);
    QStringList parts{date, ledgerWhat(context, entry)};
    // Empty parts are skipped to avoid bare commas. Brands and amount are never empty: a non-loan
    // entry without lines and with amount 0 still says the date, received, "—" and "—".
    for (const QString &part : {ledgerType(context, entry), ledgerBrands(entry),
                                ledgerAmount(context, entry.amount), ledgerDeposit(context, entry),
                                entry.note})
        if (!part.isEmpty())
            parts.push_back(part);
    return parts.join(QStringLiteral(", "));
}

std::shared_ptr<const CardListDelegate::Layout>
DealerLedgerDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<LedgerLayout>();
    // An index without a row gets a layout with no texts and null boxes.
    const CreditTransactionModel *entry = RowListModel<CreditTransactionModel>::rowAt(index);
    if (!entry)
        return layout;
    const QWidget *context = view();
    const QFontMetricsF caption(xsRegular({}).font(scale));
    const qreal left = kLedgerMargin + kLedgerPadding;
    // What remains between margin and padding on both sides. Where only 10 would remain, the texts
    // are still laid out 40 wide and reach past the edge.
    const qreal inner = std::max<qreal>(kLedgerNarrowest, width - 2 * left);
    layout->date = formatInKathmandu(entry->occurredAt);

    // No card is drawn around a dispute, but its text starts at the same left edge as the text
    // inside the cards.
    if (entry->kind == QLatin1String("dispute")) {
        layout->dispute = true;
        layout->note = entry->note.isEmpty() ? l10n::raiseDispute(context) : entry->note;
        const qreal top = kLedgerMargin + Spacing::s8;
        layout->dateBox = QRectF(left, top, inner, caption.height());
        const QFontMetricsF text(smRegular({}).font(scale));
        layout->noteBox = wrappedBox(text, left, layout->dateBox.bottom() + kLedgerGap, inner,
                                     layout->note);
        // Rounded up, since the row height is whole pixels: 61.2 becomes 62, where 61 would cut
        // the last line.
        layout->height = int(std::ceil(layout->noteBox.bottom() + Spacing::s8 + kLedgerMargin));
        return layout;
    }

    layout->outgoing = ledgerOutgoing(*entry);
    layout->due = entry->amount > 0;
    layout->what = ledgerWhat(context, *entry);
    layout->type = ledgerType(context, *entry);
    layout->brands = ledgerBrands(*entry);
    layout->amount = ledgerAmount(context, entry->amount);
    layout->deposit = ledgerDeposit(context, *entry);
    layout->note = entry->note;

    // Each metric must match the style paintCard draws that text in: brands mdSemibold, amount
    // smSemibold, deposit smRegular, note xsRegular. The colour is left empty because it has no
    // bearing on size.
    const QFontMetricsF pill(xsSemibold({}).font(scale));
    const QFontMetricsF brands(mdSemibold({}).font(scale));
    const QFontMetricsF amount(smSemibold({}).font(scale));
    const QFontMetricsF line(smRegular({}).font(scale));
    const qreal pillHeight = pill.height() + kLedgerPillGap;
    // Capped at the content width; paintCard shortens the label when the cap applies.
    const qreal whatWidth = std::min(inner, pill.horizontalAdvance(layout->what) + 2 * kLedgerPillPadding);
    // A width of 0 stands for no type pill in the steps below.
    const qreal typeWidth =
        layout->type.isEmpty() ? 0 : pill.horizontalAdvance(layout->type) + 2 * kLedgerPillPadding;
    // The gap counts just when there are two pills: with a gap of 4, pills of 90 and 60 take 154,
    // a lone one 90.
    const qreal pillsWidth = whatWidth + (typeWidth > 0 ? kLedgerPillGap + typeWidth : 0);
    const qreal dateWidth = caption.horizontalAdvance(layout->date);

    qreal top = kLedgerMargin + kLedgerPadding;
    // The date with the pills on its right, or the pills under it where they do not fit.
    const bool pillsBeside = dateWidth + Spacing::s8 + pillsWidth <= inner;
    const qreal firstHeight = std::max(caption.height(), pillHeight);
    // Beside the pills the date box stops short of them. With a content width of 300, pills of 154
    // and a gap of 8, it is 138 wide and the pills start 146 from the left.
    layout->dateBox = QRectF(left, top, pillsBeside ? inner - pillsWidth - Spacing::s8 : inner,
                             pillsBeside ? firstHeight : caption.height());
    // Beside the date, the pills are centred in the first line, which matters when the date's font
    // is the taller of the two.
    qreal pillsTop = pillsBeside ? top + (firstHeight - pillHeight) / 2
                                 : layout->dateBox.bottom() + kLedgerGap;
    qreal pillsLeft = pillsBeside ? left + inner - pillsWidth : left;
    layout->whatPill = QRectF(pillsLeft, pillsTop, whatWidth, pillHeight);
    if (typeWidth > 0) {
        // Even under the date the two pills may be too wide together: at 200, pills of 120 and 90
        // need 214 with a gap of 4. The type then gets its own line, and moving pillsTop makes the
        // content below start under that line.
        if (!pillsBeside && whatWidth + kLedgerPillGap + typeWidth > inner) {
            pillsTop += pillHeight + kLedgerPillGap;
            layout->typePill = QRectF(left, pillsTop, std::min(inner, typeWidth), pillHeight);
        } else {
            layout->typePill =
                QRectF(pillsLeft + whatWidth + kLedgerPillGap, pillsTop, typeWidth, pillHeight);
        }
    }
    top = pillsBeside ? top + firstHeight : pillsTop + pillHeight;

    // The brands with the amount on their right.
    top += kLedgerGap;
    // The amount takes at most half the width. At 300 with a gap of 8, an amount of 70 leaves 222
    // for the brands; one that wants 200 gets 150 and is shortened when painted.
    const qreal amountWidth = std::min(inner / 2, amount.horizontalAdvance(layout->amount));
    const qreal brandsWidth = std::max(kLedgerNarrowest, inner - amountWidth - Spacing::s8);
    layout->brandsBox = wrappedBox(brands, left, top, brandsWidth, layout->brands);
    layout->amountBox = QRectF(left + inner - amountWidth, top, amountWidth, amount.height());
    // Several brands may wrap far below the one-line amount, so what follows starts under the
    // lower of the two.
    top = std::max(layout->brandsBox.bottom(), layout->amountBox.bottom());
    // The deposit and the note move top just when present, so a missing one leaves no gap.
    if (!layout->deposit.isEmpty()) {
        layout->depositBox = wrappedBox(line, left, top + kLedgerGap, inner, layout->deposit);
        top = layout->depositBox.bottom();
    }
    if (!layout->note.isEmpty()) {
        layout->noteBox = wrappedBox(caption, left, top + kLedgerGap, inner, layout->note);
        top = layout->noteBox.bottom();
    }
    const qreal bottom = top + kLedgerPadding;
    // The card starts one margin down, hence the subtraction; the row height then adds the same
    // margin below it.
    layout->card = QRectF(kLedgerMargin, kLedgerMargin, width - 2 * kLedgerMargin,
                          bottom - kLedgerMargin);
    layout->height = int(std::ceil(bottom + kLedgerMargin));
    return layout;
}

void DealerLedgerDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &, const Layout &measured,
                                     qreal scale) const
{
    // The cast holds because measure creates no other kind of layout.
    const auto &layout = static_cast<const LedgerLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = option.state & QStyle::State_HasFocus;
    const auto drawText = [&painter, scale](const TextStyle &style, const QRectF &box, int flags,
                                            const QString &text) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, flags, text);
    };
    if (layout.dispute) {
        if (focused) {
            painter.setPen(QPen(theme.primaryOnSurface, 2));
            painter.setBrush(Qt::NoBrush);
            // Without a card the focus ring follows the row. The row's rectangle is moved to the
            // origin, where the measured boxes start, and drawn 1 inside so the pen of 2 is not
            // cut: a row of 400 by 61 at y 500 gives a ring of 398 by 58 at 1, 1.
            painter.drawRoundedRect(QRectF(option.rect.adjusted(0, 0, 0, -1)).translated(
                                        -option.rect.topLeft()).adjusted(1, 1, -1, -1),
                                    kLedgerRadius, kLedgerRadius);
        }
        drawText(xsRegular(theme.textSecondary), layout.dateBox, Qt::AlignLeft | Qt::AlignVCenter,
                 layout.date);
        drawShaped(painter, layout.shaped, 0, smRegular(theme.textPrimary), layout.noteBox,
                   layout.note, scale);
        return;
    }
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // Half a pixel inwards puts the 1 wide line on whole pixels; on the edge itself antialiasing
    // would smear it over two.
    painter.drawRoundedRect(layout.card.adjusted(0.5, 0.5, -0.5, -0.5), kLedgerRadius,
                            kLedgerRadius);
    if (focused) {
        painter.setPen(QPen(theme.primaryOnSurface, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(layout.card.adjusted(1, 1, -1, -1), kLedgerRadius, kLedgerRadius);
    }
    // Shortened when the date has a line to itself and is still too wide; beside the pills it was
    // measured to fit.
    drawText(xsRegular(theme.textSecondary), layout.dateBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(xsRegular({}).font(scale))
                 .elidedText(layout.date, Qt::ElideRight, layout.dateBox.width()));
    // A corner radius of half the height gives round ends. The label loses the same padding on
    // both sides that measure added, so it is shortened just when the pill was capped.
    const auto drawPill = [&](const QRectF &box, const QString &text, const QColor &fill,
                              const QColor &ink) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const TextStyle style = xsSemibold(ink);
        drawText(style, box.adjusted(kLedgerPillPadding, 0, -kLedgerPillPadding, 0),
                 Qt::AlignCenter,
                 QFontMetricsF(style.font(scale))
                     .elidedText(text, Qt::ElideRight, box.width() - 2 * kLedgerPillPadding));
    };
    drawPill(layout.whatPill, layout.what, layout.outgoing ? theme.accentTint : theme.surfaceMuted,
             layout.outgoing ? theme.onAccentTint : theme.textSecondary);
    if (!layout.type.isEmpty())
        drawPill(layout.typePill, layout.type, theme.surfaceMuted, theme.textSecondary);
    // Slots 0 to 3 belong to the dispute's note, the brands, the deposit and the note; a shared
    // slot would draw the text stored first.
    drawShaped(painter, layout.shaped, 1, mdSemibold(theme.textPrimary), layout.brandsBox,
               layout.brands, scale);
    // Shortened on the left, so the last digits stay readable. An amount of 0, shown as a dash,
    // takes the success colour too.
    drawText(smSemibold(layout.due ? theme.danger : successColor(view())), layout.amountBox,
             Qt::AlignRight | Qt::AlignTop,
             QFontMetricsF(smSemibold({}).font(scale))
                 .elidedText(layout.amount, Qt::ElideLeft, layout.amountBox.width()));
    if (!layout.deposit.isEmpty())
        drawShaped(painter, layout.shaped, 2, smRegular(theme.textSecondary), layout.depositBox,
                   layout.deposit, scale);
    if (!layout.note.isEmpty())
        drawShaped(painter, layout.shaped, 3, xsRegular(theme.textSecondary), layout.noteBox,
                   layout.note, scale);
}

}  // namespace vorna
