/*
 * Turns one grant into a card of a history list. measure() reads the row once, wraps its texts to
 * the card's inner width and keeps texts, sizes and stacking choices in a CardLayout; paintCard()
 * then draws from that layout alone, top to bottom, without going back to the row. Both lean on
 * the same constants, font styles and roomBeside(), so a gap, font or wrap width changed in one
 * has to change in the other, or text and boxes drift apart. The free functions build the card's
 * texts from a grant, with a widget for the language.
 */
#include "grant_card_delegate.h"

#include "features/admin_console/api/admin_loyalty_models.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/app_theme.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kGrantCardSide = 0;
// Empty space below each card, inside its own row: measure() adds it to the row's height and
// paintCard() takes it off the card again.
constexpr int kGrantCardGap = 10;
constexpr int kGrantCardPadding = 14;
constexpr int kGrantCardLineGap = 4;
constexpr qreal kGrantCardRadius = 14;

// The height of text wrapped to width in font.
qreal wrappedHeight(const QString &text, const QFont &font, qreal width)
{
    // Zero stands for "no such part": the detail and the note are then skipped together with their
    // gap.
    if (text.isEmpty())
        return 0;
    // The width makes the text wrap; 1e6 is only a ceiling that leaves the height open.
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
        .height();
}

// The width beside a text of sideWidth at the end of a card's line of inner width.
qreal roomBeside(qreal inner, qreal sideWidth)
{
    // The padding is kept free only when something stands beside the text: inner 272 with a side
    // text of 60 leaves 272 - 60 - 14 = 198, with none the full 272. The floor of 1 keeps the wrap
    // width positive when the side text is wider than the line.
    return qMax<qreal>(1, inner - sideWidth - (sideWidth > 0 ? kGrantCardPadding : 0));
}

}  // namespace

QString grantHeading(const AdminLoyaltyGrantRow &grant, const QWidget *context)
{
    if (grant.isBulk()) {
        if (grant.target == u"merchant")
            return grant.title;
        if (grant.target == u"users")
            return l10n::grantTargetPicked(context);
        // Any bulk target other than the two above ends here.
        return l10n::allCustomersTabLbl(context);
    }
    return grant.title.isEmpty() ? grant.phone : grant.title;
}

QString grantDetail(const AdminLoyaltyGrantRow &grant, const QWidget *context)
{
    QStringList parts;
    if (grant.isBulk()) {
        parts << l10n::grantCustomersCount(context,
                                           formatNumberBasedOnLocale(context, grant.recipientCount));
        if (grant.skippedCount > 0)
            parts << l10n::grantSkippedCount(context,
                                             formatNumberBasedOnLocale(context, grant.skippedCount));
    } else {
        parts << grant.phone;
        if (!grant.orderNumber.isEmpty())
            parts << QStringLiteral("#") + grant.orderNumber;
    }
    // Without this an empty phone would leave a separator in front of the order number. QString()
    // compares equal to empty strings too, not only to null ones.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString grantAmount(const AdminLoyaltyGrantRow &grant, const QWidget *context)
{
    // The sign is put on by hand and the number formatted from its absolute value, so a change of
    // -50 carries a single "-".
    return QString(grant.points > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           formatNumberBasedOnLocale(context, qAbs(grant.points)) + QLatin1Char(' ') +
           l10n::pointsWord(context);
}

// What measure() hands to paintCard() for one grant at one width and scale. headingHeight and
// footerHeight are whole blocks, with a stacked amount or time included; headingTextHeight and
// byHeight cover the wrapped text alone.
struct GrantCardDelegate::CardLayout final : CardListDelegate::Layout
{
    QString heading;
    QString amount;
    QString detail;
    QString note;
    QString by;
    QString at;
    bool added = false;
    // The heading's lines beside the amount, or over it when a word of the heading does not
    // fit beside it.
    bool amountUnder = false;
    qreal headingTextHeight = 0;
    qreal amountHeight = 0;
    qreal lineHeight = 0;
    qreal headingHeight = 0;
    qreal detailHeight = 0;
    qreal noteHeight = 0;
    qreal footerHeight = 0;
    qreal amountWidth = 0;
    // Who granted it, wrapped beside the time, or over it when a word of the name does not
    // fit beside it.
    bool atUnder = false;
    qreal byHeight = 0;
    // Height of the time's box, both beside the name and under it.
    qreal footerLine = 0;
    qreal atWidth = 0;
};

// The view is held as a plain pointer, here and in the lambda, so it must outlive any measuring or
// painting. Passing the scale as a function lets it be read from the view when needed.
GrantCardDelegate::GrantCardDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_view(view)
{}

GrantCardDelegate::~GrantCardDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
GrantCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const AdminLoyaltyGrantRow *grant = RowListModel<AdminLoyaltyGrantRow>::rowAt(index);
    if (!grant)
        return std::make_shared<Layout>();
    const VornaTheme &theme = VornaTheme::of(m_view);
    auto layout = std::make_shared<CardLayout>();
    layout->heading = grantHeading(*grant, m_view);
    layout->amount = grantAmount(*grant, m_view);
    layout->detail = grantDetail(*grant, m_view);
    layout->note = grant->note;
    layout->by = grant->grantedBy;
    if (grant->createdAt)
        layout->at = formatInKathmandu(*grant->createdAt, QStringLiteral("dd MMM, HH:mm"));
    layout->added = grant->points > 0;
    // A row 300 wide leaves 300 - 0 - 28 = 272 for the texts; a very narrow one still gets 1.
    const qreal inner = qMax(1, width - 2 * kGrantCardSide - 2 * kGrantCardPadding);
    const QFont amountFont = mdSemibold(theme.textPrimary).font(scale);
    layout->amountWidth = QFontMetricsF(amountFont).horizontalAdvance(layout->amount);
    const QFont headingFont = mdSemibold(theme.textPrimary).font(scale);
    const qreal beside = roomBeside(inner, layout->amountWidth);
    // Wrapping breaks between words, so the longest word decides. With 198 beside the amount, a
    // word of 210 sends the amount below and gives the heading the full 272.
    layout->amountUnder = widestWordWidth(layout->heading, headingFont) > beside;
    const qreal headingWidth = layout->amountUnder ? inner : beside;
    layout->amountHeight = textLineHeight(amountFont, layout->amount);
    // A line of the heading's row: as high as the heading's line and the amount's.
    layout->lineHeight = qMax(textLineHeight(headingFont, layout->heading),
                              layout->amountUnder ? 0 : layout->amountHeight);
    // A heading on one line takes the shared line height; a wrapped one takes its measured height,
    // but never less than that line.
    layout->headingTextHeight =
        qMax(layout->lineHeight, wordWrappedLineCount(layout->heading, headingFont, headingWidth) > 1
                                     ? wrappedHeight(layout->heading, headingFont, headingWidth)
                                     : 0);
    layout->headingHeight =
        layout->headingTextHeight +
        (layout->amountUnder ? kGrantCardLineGap + layout->amountHeight : 0);
    layout->detailHeight =
        wrappedHeight(layout->detail, smRegular(theme.textSecondary).font(scale), inner);
    layout->noteHeight = wrappedHeight(layout->note, smRegular(theme.textPrimary).font(scale), inner);
    const QFont footerFont = xsRegular(theme.textSecondary).font(scale);
    const QFontMetricsF footer(footerFont);
    // Name and time are measured as one string so that both sit on a line of the same height. The
    // font's own height is the floor, which also holds when both are empty.
    const qreal footerLine =
        qMax(textLineHeight(footerFont, layout->by + layout->at), footer.height());
    layout->footerLine = footerLine;
    layout->atWidth = layout->at.isEmpty() ? 0 : footer.horizontalAdvance(layout->at);
    const qreal byBeside = roomBeside(inner, layout->atWidth);
    // With no time there is nothing to stack, and roomBeside() already gave the name the whole
    // width.
    layout->atUnder = !layout->at.isEmpty() && widestWordWidth(layout->by, footerFont) > byBeside;
    const qreal byWidth = layout->atUnder ? inner : byBeside;
    layout->byHeight = wordWrappedLineCount(layout->by, footerFont, byWidth) > 1
                           ? qMax(footerLine, wrappedHeight(layout->by, footerFont, byWidth))
                           : footerLine;
    layout->footerHeight = layout->byHeight + (layout->atUnder ? footerLine : 0);
    qreal height = kGrantCardPadding + layout->headingHeight;
    // Each part that is present brings its own gap above it. Heading 20, detail 16, no note and
    // footer 14 give 14 + 20 + 4 + 16 = 54 here, then 8 + 1 + 14 + 14 = 37 below, so 91, and a row
    // of 101 with the gap under the card.
    for (const qreal part : {layout->detailHeight, layout->noteHeight}) {
        if (part > 0)
            height += kGrantCardLineGap + part;
    }
    // Gap, 1 px divider, gap, footer and bottom padding, in the order paintCard() steps through
    // them.
    height += 2 * kGrantCardLineGap + 1 + layout->footerHeight + kGrantCardPadding;
    // Rounded up, because a fraction cut off would take it from the last line's room.
    layout->height = qCeil(height) + kGrantCardGap;
    return layout;
}

void GrantCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &, const Layout &measured, qreal scale) const
{
    const auto &layout = static_cast<const CardLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(m_view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates start at 0, so the painter must already be moved to the row's corner; only the
    // width is taken from option.rect.
    const QRectF card(kGrantCardSide, 0, option.rect.width() - 2 * kGrantCardSide,
                      layout.height - kGrantCardGap);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // The half pixel inset puts the middle of the 1 px border on pixel centres and keeps its outer
    // half inside the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kGrantCardRadius, kGrantCardRadius);
    const QRectF inner = card.adjusted(kGrantCardPadding, kGrantCardPadding, -kGrantCardPadding,
                                       -kGrantCardPadding);
    qreal y = inner.top();

    const QColor amountColor = readableOn(
        layout.added ? successColor(m_view) : theme.danger, theme.surface, theme.textContrast);
    // measure() built this style with another colour, so the widths agree only while the colour
    // has no part in the font.
    painter.setFont(mdSemibold(amountColor).font(scale));
    painter.setPen(amountColor);
    // Beside the heading, on a line with its first, or under it at its start.
    const qreal headingWidth =
        layout.amountUnder ? inner.width() : roomBeside(inner.width(), layout.amountWidth);
    // Beside the heading the box is one line high, not the full heading's height, so the amount
    // stays level with the first line when the heading wraps.
    const QRectF amountBox =
        layout.amountUnder
            ? QRectF(inner.left(), y + layout.headingTextHeight + kGrantCardLineGap,
                     layout.amountWidth, layout.amountHeight)
            : QRectF(inner.right() - layout.amountWidth, y, layout.amountWidth, layout.lineHeight);
    painter.drawText(amountBox,
                     (layout.amountUnder ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter |
                         Qt::TextSingleLine,
                     layout.amount);
    const QColor primary = readableOn(theme.textPrimary, theme.surface, theme.textContrast);
    const QFont headingFont = mdSemibold(primary).font(scale);
    painter.setFont(headingFont);
    painter.setPen(primary);
    // The width is the one measure() wrapped to, so lines break at the same words and fill
    // headingTextHeight.
    painter.drawText(QRectF(inner.left(), y, headingWidth, layout.headingTextHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, layout.heading);
    y += layout.headingHeight;

    const QColor secondary = readableOn(theme.textSecondary, theme.surface, theme.textContrast);
    // The gap is stepped over only when the part exists, as in the sum of measure().
    if (layout.detailHeight > 0) {
        y += kGrantCardLineGap;
        painter.setFont(smRegular(secondary).font(scale));
        painter.setPen(secondary);
        painter.drawText(QRectF(inner.left(), y, inner.width(), layout.detailHeight),
                         Qt::AlignLeft | Qt::TextWordWrap, layout.detail);
        y += layout.detailHeight;
    }
    if (layout.noteHeight > 0) {
        y += kGrantCardLineGap;
        painter.setFont(smRegular(primary).font(scale));
        painter.setPen(primary);
        painter.drawText(QRectF(inner.left(), y, inner.width(), layout.noteHeight),
                         Qt::AlignLeft | Qt::TextWordWrap, layout.note);
        y += layout.noteHeight;
    }
    y += kGrantCardLineGap;
    painter.setPen(QPen(theme.divider, 1));
    // The half pixel centres the line on the one pixel row that measure() counted for it.
    painter.drawLine(QPointF(inner.left(), y + 0.5), QPointF(inner.right(), y + 0.5));
    y += 1 + kGrantCardLineGap;
    const QFont footerFont = xsRegular(secondary).font(scale);
    painter.setFont(footerFont);
    painter.setPen(secondary);
    const qreal byWidth =
        layout.atUnder ? inner.width() : roomBeside(inner.width(), layout.atWidth);
    painter.drawText(QRectF(inner.left(), y, byWidth, layout.byHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, layout.by);
    // Under the name the time starts straight after byHeight, with no gap, as footerHeight counts
    // it. Beside it, the box is one footer line high, level with the name's first line.
    if (!layout.at.isEmpty()) {
        const QRectF at = layout.atUnder
                              ? QRectF(inner.left(), y + layout.byHeight, layout.atWidth,
                                       layout.footerLine)
                              : QRectF(inner.right() - layout.atWidth, y, layout.atWidth,
                                       layout.footerLine);
        painter.drawText(at, (layout.atUnder ? Qt::AlignLeft : Qt::AlignRight) |
                                 Qt::AlignVCenter | Qt::TextSingleLine,
                         layout.at);
    }
    // The ring needs both the focused row and a focused view, and is drawn last so that nothing
    // covers it.
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kGrantCardRadius, kGrantCardRadius);
    }
    painter.restore();
}

}  // namespace vorna
