/*
 * Lays out and paints the dealer's claim cards in two passes. measure turns a claim into a
 * CardLayout with every text, box, tap area and the row's height; paintCard then draws from that
 * layout without looking at the claim again. Both passes must use the same text styles, wrap modes
 * and insets, or text would no longer fit the boxes measured for it. The sending state is captured
 * in the layout too, so a change shows only after the row is measured again.
 */
#include "business_claim_card_delegate.h"

#include "features/insurance/api/claim_amount_text.h"
#include "features/insurance/api/claim_labels.h"
#include "features/insurance/api/claim_summary_model.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

// Used whole at the sides but halved above and below, so two neighbouring cards are one margin
// apart.
constexpr int kClaimCardMargin = Spacing::s8;
constexpr int kClaimCardPadding = Spacing::s16;
constexpr int kClaimCardGap = Spacing::s8;
constexpr int kClaimChipPad = Spacing::s8;
constexpr qreal kClaimCardRadius = Radius::r12;
constexpr qreal kClaimVerifiedWash = 0.12;

enum class ClaimChipTone { verified, disputed, waiting };

struct ClaimCardLine
{
    QString label;
    QString value;
    QRectF labelBox{};
    QRectF valueBox{};
};

// Long words (a claim or order number) break anywhere rather than run out of their box.
constexpr int kClaimWrap = Qt::TextWrapAnywhere;

// The height the text takes when wrapped to the width. The box is far taller than a card's text
// needs, so only the width forces a wrap. The wrap mode must match the one paintCard draws the
// same text with.
qreal wrappedHeight(const QFontMetricsF &metrics, qreal width, const QString &text,
                    int wrap = Qt::TextWordWrap)
{
    return metrics.boundingRect(QRectF(0, 0, width, 100000), wrap, text).height();
}

// Waiting leaves the switch and takes the accent tint at the end. The verified wash is composed
// over the surface, which gives the ink a solid colour to be compared with.
QColor claimChipFill(ClaimChipTone tone, const VornaTheme &theme)
{
    switch (tone) {
    case ClaimChipTone::verified:
        return composeOver(withOpacity(VornaColors::successDark, kClaimVerifiedWash), theme.surface);
    case ClaimChipTone::disputed:
        return theme.dangerTint;
    case ClaimChipTone::waiting:
        break;
    }
    return theme.accentTint;
}

// The ink is adjusted for contrast against the fill of the same tone, not against the card's
// surface.
QColor claimChipInk(ClaimChipTone tone, const VornaTheme &theme)
{
    const QColor fill = claimChipFill(tone, theme);
    switch (tone) {
    case ClaimChipTone::verified:
        return readableOn(VornaColors::successDark, fill, theme.textContrast);
    case ClaimChipTone::disputed:
        return readableOn(theme.danger, fill, theme.textContrast);
    case ClaimChipTone::waiting:
        break;
    }
    return readableOn(theme.onAccentTint, fill, theme.textContrast);
}

}  // namespace

// What measure hands to paintCard. Boxes count from the row's top left corner, and the fields from
// sending down to verifyBox are filled only when answers is true.
struct BusinessClaimCardDelegate::CardLayout final : CardListDelegate::Layout
{
    QString title;
    QString chip;
    ClaimChipTone tone = ClaimChipTone::waiting;
    QRectF titleBox;
    QRectF chipBox;
    std::vector<ClaimCardLine> lines;
    bool answers = false;
    bool sending = false;
    qreal dividerY = 0;
    QString attest;
    QRectF attestBox;
    QString disputeLabel;
    QString verifyLabel;
    QRectF disputeBox;
    QRectF verifyBox;
};

// The text scale is asked of the view at each call, not stored here.
BusinessClaimCardDelegate::BusinessClaimCardDelegate(PagedListView *view,
                                                     std::function<bool(const QString &)> sending)
    : CardListDelegate(view, [view] { return view->textScale(); })
    , m_sending(std::move(sending))
{}

std::shared_ptr<const CardListDelegate::Layout>
BusinessClaimCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    auto layout = std::make_shared<CardLayout>();
    // An index without a claim gets a layout with no text, lines or tap areas.
    const ClaimSummaryModel *claim = RowListModel<ClaimSummaryModel>::rowAt(index);
    if (!claim)
        return layout;
    const QWidget *context = view();
    layout->title = claim->claimNumber;
    if (claim->merchantDecision == u"ours") {
        layout->chip = l10n::bizClaimVerified(context);
        layout->tone = ClaimChipTone::verified;
    } else if (claim->merchantDecision == u"not_ours") {
        layout->chip = l10n::bizClaimDisputed(context);
        layout->tone = ClaimChipTone::disputed;
    } else {
        // The tone keeps its default, waiting.
        layout->chip = l10n::bizClaimAwait(context);
    }
    // Only the fonts matter for measuring, so the styles get an empty colour. Each must be the
    // style paintCard uses for that text; the attestation is measured with the label's.
    const QFontMetricsF titleMetrics(smSemibold({}).font(scale));
    const QFontMetricsF chipMetrics(xsSemibold({}).font(scale));
    const QFontMetricsF labelMetrics(xsRegular({}).font(scale));
    const QFontMetricsF valueMetrics(xsSemibold({}).font(scale));
    const QFontMetricsF buttonMetrics(smSemibold({}).font(scale));
    const qreal left = kClaimCardMargin + kClaimCardPadding;
    const qreal inner = width - 2 * (kClaimCardMargin + kClaimCardPadding);
    // From here y is the top of the next block, and each block moves it down by its height and
    // gap.
    qreal y = kClaimCardMargin / 2.0 + kClaimCardPadding;

    // The chip takes at most half of the inner width. With an inner width of 300, a chip of 100
    // and a gap of 8, the title gets 192; a longer chip text stops at 150. The title keeps at
    // least 40 on a very narrow row.
    const qreal chipWidth =
        qMin(inner / 2, chipMetrics.horizontalAdvance(layout->chip) + 2 * kClaimChipPad);
    const qreal chipHeight = chipMetrics.height() + kClaimChipPad;
    const qreal titleWidth = qMax<qreal>(40, inner - chipWidth - kClaimCardGap);
    // At least the chip's height, so centring the chip beside the title never moves it above the
    // title's top.
    const qreal titleHeight =
        qMax(wrappedHeight(titleMetrics, titleWidth, layout->title, kClaimWrap), chipHeight);
    layout->titleBox = QRectF(left, y, titleWidth, titleHeight);
    layout->chipBox =
        QRectF(left + inner - chipWidth, y + (titleHeight - chipHeight) / 2, chipWidth, chipHeight);
    y += titleHeight + kClaimCardGap;

    std::vector<std::pair<QString, QString>> rows;
    // A claim without an order number drops this row, while a missing sale day keeps its row and
    // shows "-".
    if (!claim->orderNumber.isEmpty())
        rows.emplace_back(l10n::bizClaimOrderLbl(context), claim->orderNumber);
    rows.emplace_back(l10n::bizClaimSoldLbl(context),
                      claim->soldAt ? formatInKathmandu(*claim->soldAt, QStringLiteral("yMMMd"))
                                    : QStringLiteral("-"));
    rows.emplace_back(l10n::bizClaimIncidentLbl(context),
                      claimIncidentLabel(context, claim->incidentType));
    rows.emplace_back(l10n::claimAmountClaimed(context),
                      claimAmountText(context, claim->amountClaimed));
    for (const auto &[label, value] : rows) {
        ClaimCardLine line{.label = label, .value = value};
        // A value takes its own width plus 1, against wrapping from rounding, up to 60 percent of
        // the width without the gap. With an inner width of 308 and a gap of 8, a value 49 wide
        // gets 50 and its label 250; a long value stops at 180 and leaves the label 120.
        const qreal valueWidth =
            qMin(valueMetrics.horizontalAdvance(value) + 1, (inner - kClaimCardGap) * 0.6);
        const qreal labelWidth = inner - kClaimCardGap - valueWidth;
        // The taller side sets the row's height, so a wrapped label or value pushes the next row
        // down.
        const qreal height = qMax(wrappedHeight(labelMetrics, labelWidth, label),
                                  wrappedHeight(valueMetrics, valueWidth, value, kClaimWrap));
        line.labelBox = QRectF(left, y, labelWidth, height);
        line.valueBox = QRectF(left + labelWidth + kClaimCardGap, y, valueWidth, height);
        layout->lines.push_back(line);
        y += height + Spacing::s4;
    }

    // What counts is that an answer exists, not which one: with one present the card has no
    // buttons.
    layout->answers = !claim->merchantDecision.has_value();
    if (layout->answers) {
        // Without a callback no answer counts as being sent.
        layout->sending = m_sending && m_sending(claim->id);
        y += Spacing::s4;
        layout->dividerY = y;
        y += kClaimCardGap;
        layout->attest = l10n::bizClaimAttest(context);
        const qreal attestHeight = wrappedHeight(labelMetrics, inner, layout->attest);
        layout->attestBox = QRectF(left, y, inner, attestHeight);
        y += attestHeight + kClaimCardGap;
        layout->disputeLabel = l10n::bizClaimDisputeBtn(context);
        layout->verifyLabel = l10n::bizClaimVerifyBtn(context);
        const qreal buttonWidth = (inner - kClaimCardGap) / 2;
        // Measured without the insets paintCard leaves beside the label. The taller label sets the
        // height of both buttons, so they stay level.
        const qreal labelHeight =
            qMax(wrappedHeight(buttonMetrics, buttonWidth - 2 * Spacing::s8, layout->disputeLabel),
                 wrappedHeight(buttonMetrics, buttonWidth - 2 * Spacing::s8, layout->verifyLabel));
        // At least 44 high: a label of 20 with 8 above and below makes 36 and is raised to 44,
        // while one of 40 gives 56.
        const qreal buttonHeight = qMax<qreal>(44, labelHeight + 2 * Spacing::s8);
        layout->disputeBox = QRectF(left, y, buttonWidth, buttonHeight);
        layout->verifyBox = QRectF(left + buttonWidth + kClaimCardGap, y, buttonWidth, buttonHeight);
        // The tap areas reuse the boxes that are painted. While an answer is being sent they stay
        // in the list but disabled.
        layout->hits.push_back({.box = layout->disputeBox,
                                .action = dispute,
                                .name = layout->disputeLabel,
                                .enabled = !layout->sending});
        layout->hits.push_back({.box = layout->verifyBox,
                                .action = verify,
                                .name = layout->verifyLabel,
                                .enabled = !layout->sending});
        y += buttonHeight;
    } else {
        // Takes back the space the last row added below itself. There is always such a row, as the
        // day, incident and amount are added for every claim.
        y -= Spacing::s4;
    }
    // Rounded up so a fraction never cuts the bottom. With y at 200, a padding of 16 and a margin
    // of 8 the row is 220 high; paintCard draws the card from 4 to 216, which leaves 16 below the
    // content.
    layout->height = int(std::ceil(y + kClaimCardPadding + kClaimCardMargin / 2.0));
    return layout;
}

void BusinessClaimCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &, const Layout &measured,
                                          qreal scale) const
{
    // The cast holds because measure returns nothing but a CardLayout.
    const auto &layout = static_cast<const CardLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(kClaimCardMargin, kClaimCardMargin / 2.0,
                      option.rect.width() - 2 * kClaimCardMargin, layout.height - kClaimCardMargin);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // A line is drawn centred on its path, so an inset of half its width keeps the border inside
    // the card. The focus ring below, 2 wide, is inset by 1 for the same reason.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kClaimCardRadius,
                            kClaimCardRadius);
    if (option.state & QStyle::State_HasFocus) {
        painter.setPen(QPen(theme.primaryOnSurface, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kClaimCardRadius, kClaimCardRadius);
    }
    // Text without the break-anywhere flag gets word wrap, the same default as wrappedHeight, so
    // it breaks as it was measured.
    const auto drawText = [&painter, scale](const QRectF &box, const TextStyle &style,
                                            const QString &text, int flags) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, (flags & kClaimWrap) ? flags : flags | Qt::TextWordWrap, text);
    };
    drawText(layout.titleBox, smSemibold(theme.textPrimary), layout.title,
             Qt::AlignLeft | Qt::AlignVCenter | kClaimWrap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(claimChipFill(layout.tone, theme));
    // A radius of half the height gives the chip fully round ends.
    painter.drawRoundedRect(layout.chipBox, layout.chipBox.height() / 2, layout.chipBox.height() / 2);
    drawText(layout.chipBox, xsSemibold(claimChipInk(layout.tone, theme)), layout.chip,
             Qt::AlignCenter);
    for (const ClaimCardLine &line : layout.lines) {
        drawText(line.labelBox, xsRegular(theme.textSecondary), line.label, Qt::AlignLeft);
        drawText(line.valueBox, xsSemibold(theme.textPrimary), line.value,
                 Qt::AlignRight | kClaimWrap);
    }
    // An answered claim has no divider, attestation or buttons, and their boxes were never filled.
    if (!layout.answers)
        return;
    painter.setPen(QPen(theme.divider, 1));
    painter.drawLine(QPointF(card.left() + kClaimCardPadding, layout.dividerY),
                     QPointF(card.right() - kClaimCardPadding, layout.dividerY));
    drawText(layout.attestBox, xsRegular(theme.textSecondary), layout.attest, Qt::AlignLeft);

    const qreal radius = Radius::r10;
    const QColor danger = readableOn(theme.danger, theme.surface, theme.textContrast);
    // While an answer is being sent the outline and label turn grey, in step with the disabled tap
    // areas.
    painter.setPen(QPen(layout.sending ? theme.border : danger, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(layout.disputeBox.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    drawText(layout.disputeBox.adjusted(Spacing::s8, 0, -Spacing::s8, 0),
             smSemibold(layout.sending ? theme.textTertiary : danger), layout.disputeLabel,
             Qt::AlignCenter);
    // Takes the colours CusButton itself would use, enabled or disabled, so the painted button
    // matches the real ones.
    const ButtonColors filled = CusButton::resolveColors(theme, CusButton::Args{.disabled = layout.sending});
    painter.setPen(Qt::NoPen);
    painter.setBrush(filled.fill);
    painter.drawRoundedRect(layout.verifyBox, radius, radius);
    drawText(layout.verifyBox.adjusted(Spacing::s8, 0, -Spacing::s8, 0),
             smSemibold(filled.labelColor), layout.verifyLabel, Qt::AlignCenter);
}

}  // namespace vorna
