/*
 * Paints ledger entries as list rows in two steps. measure() turns an entry into texts and boxes
 * for a given width and text scale, and paintCard() draws that layout without going back to the
 * entry. Both steps must use the same fonts and scale, or the text will not fit the boxes measured
 * for it. rowText() puts the same wording into one string for screen readers, through the same
 * helpers, so the spoken and painted rows agree.
 */
#include "buyer_ledger_delegate.h"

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

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kBuyerRowPadding = Spacing::s12;
constexpr qreal kBuyerRowGap = Spacing::s4;
// Lower limit for the text column, so that a very narrow view never gives the word wrap a zero or
// negative width.
constexpr qreal kBuyerRowNarrowest = 40;

// Adds only the plus sign; 0 and negative amounts go to npr as they are, so 500 gets a "+" and
// -500 does not.
QString buyerAmount(const QWidget *context, qint64 amount)
{
    return (amount > 0 ? QStringLiteral("+") : QString()) + npr(context, double(amount));
}

// Measures text wrapped to width and returns its box at left and top. The height of 100000 leaves
// the wrap free to grow downwards, and an empty text still takes one line, so the rows below keep
// their place.
QRectF buyerWrapped(const QFontMetricsF &metrics, qreal left, qreal top, qreal width,
                    const QString &text)
{
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 100000), Qt::TextWordWrap, text);
    return {left, top, width, std::max(box.height(), metrics.height())};
}

}  // namespace

// Everything paintCard() needs for one entry. Boxes are relative to the top left corner of the
// row, and an empty note or amount means that part is not drawn.
struct BuyerLedgerDelegate::BuyerRowLayout final : CardListDelegate::Layout
{
    QString kind;
    QString date;
    QString note;
    QString amount;
    bool due = false;
    QRectF kindBox;
    QRectF dateBox;
    QRectF noteBox;
    QRectF amountBox;
};

// The text scale is read from the view through a callback, so a later change of scale is seen
// without a new delegate.
BuyerLedgerDelegate::BuyerLedgerDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
{}

QString BuyerLedgerDelegate::kindLabel(const QWidget *context, const QString &kind)
{
    if (kind == QLatin1String("charge"))
        return l10n::entryDirectionSend(context);
    if (kind == QLatin1String("settlement"))
        return l10n::dayEndRecord(context);
    if (kind == QLatin1String("dispute"))
        return l10n::raiseDispute(context);
    // Loans in the words of the dealer's ledger, not as their raw kinds.
    if (kind == QLatin1String("lend"))
        return l10n::lendRowLent(context);
    if (kind == QLatin1String("lend_return"))
        return l10n::lendRowReturned(context);
    if (kind == QLatin1String("deposit_kept"))
        return l10n::lendDepositKeptLbl(context);
    // A kind not listed above is shown as it came, so a new kind still yields a readable row.
    return kind;
}

QString BuyerLedgerDelegate::rowText(const QWidget *context, const CreditTransactionModel &entry)
{
    QStringList parts{kindLabel(context, entry.kind), formatInKathmandu(entry.occurredAt)};
    if (!entry.note.isEmpty())
        parts.push_back(entry.note);
    if (entry.kind != QLatin1String("dispute"))
        parts.push_back(buyerAmount(context, entry.amount));
    return parts.join(QStringLiteral(", "));
}

// Places the texts from top to bottom on the left and the amount on the right of the first line.
// The height follows from the last text box.
std::shared_ptr<const CardListDelegate::Layout>
BuyerLedgerDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<BuyerRowLayout>();
    const CreditTransactionModel *entry = RowListModel<CreditTransactionModel>::rowAt(index);
    // An index without an entry gets an empty layout, not null, so the caller can use the result
    // as usual.
    if (!entry)
        return layout;
    const QWidget *context = view();
    layout->kind = kindLabel(context, entry->kind);
    layout->date = formatInKathmandu(entry->occurredAt);
    layout->note = entry->note;
    layout->due = entry->amount > 0;
    if (entry->kind != QLatin1String("dispute"))
        layout->amount = buyerAmount(context, entry->amount);

    const QFontMetricsF kind(smSemibold({}).font(scale));
    const QFontMetricsF caption(xsRegular({}).font(scale));
    const qreal inner = std::max<qreal>(kBuyerRowNarrowest, width - 2 * kBuyerRowPadding);
    // The amount takes its natural width but at most half of the row, so a long figure cannot
    // squeeze out the text. With a padding of 12 and a width of 360, inner is 336: an amount 80
    // wide leaves 336 - 80 - 12 = 244 for the text, and one 200 wide is cut to 168.
    const qreal amountWidth =
        layout->amount.isEmpty() ? 0 : std::min(inner / 2, kind.horizontalAdvance(layout->amount));
    const qreal textWidth = std::max(kBuyerRowNarrowest,
                                     inner - (amountWidth > 0 ? amountWidth + Spacing::s12 : 0));
    const qreal left = kBuyerRowPadding;
    qreal top = kBuyerRowPadding;
    layout->kindBox = buyerWrapped(kind, left, top, textWidth, layout->kind);
    layout->amountBox = QRectF(left + inner - amountWidth, top, amountWidth, kind.height());
    layout->dateBox = buyerWrapped(caption, left, layout->kindBox.bottom() + kBuyerRowGap, textWidth,
                                   layout->date);
    top = layout->dateBox.bottom();
    if (!layout->note.isEmpty()) {
        layout->noteBox = buyerWrapped(caption, left, top + kBuyerRowGap, textWidth, layout->note);
        top = layout->noteBox.bottom();
    }
    // Rounded up, so that the last line of text is not clipped by a fraction of a pixel.
    layout->height = int(std::ceil(top + kBuyerRowPadding));
    return layout;
}

void BuyerLedgerDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &, const Layout &measured, qreal scale) const
{
    // The cast relies on measure() being the source of every layout passed in, as it makes nothing
    // but BuyerRowLayout.
    const auto &layout = static_cast<const BuyerRowLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    const auto drawText = [&painter, scale](const TextStyle &style, const QRectF &box, int flags,
                                            const QString &text) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, flags, text);
    };
    drawText(smSemibold(theme.textPrimary), layout.kindBox,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, layout.kind);
    drawText(xsRegular(theme.textSecondary), layout.dateBox,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, layout.date);
    if (!layout.note.isEmpty())
        drawText(xsRegular(theme.textSecondary), layout.noteBox,
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, layout.note);
    // An amount wider than its box loses characters at the left, so its last digits stay visible.
    if (!layout.amount.isEmpty())
        drawText(smSemibold(layout.due ? theme.danger : successColor(view())), layout.amountBox,
                 Qt::AlignRight | Qt::AlignTop,
                 QFontMetricsF(smSemibold({}).font(scale))
                     .elidedText(layout.amount, Qt::ElideLeft, layout.amountBox.width()));
    // The line under each entry, and the focus mark of the row the keyboard is on.
    painter.setPen(QPen(theme.divider, 1));
    painter.drawLine(QPointF(0, layout.height - 0.5), QPointF(option.rect.width(), layout.height - 0.5));
    if (option.state & QStyle::State_HasFocus) {
        painter.setPen(QPen(theme.primaryOnSurface, 2));
        // Without this, the rounded rectangle would be filled with whatever brush the painter
        // holds and could cover the text.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(1, 1, option.rect.width() - 2, layout.height - 2),
                                Radius::r8, Radius::r8);
    }
}

}  // namespace vorna
