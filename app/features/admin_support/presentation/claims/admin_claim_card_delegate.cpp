#include "admin_claim_card_delegate.h"

#include "admin_claim_parts.h"

#include "features/insurance/api/claim_amount_text.h"
#include "features/insurance/api/claim_labels.h"

#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_ink.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

constexpr int kAdminClaimCardMargin = Spacing::s8;
constexpr int kAdminClaimCardSide = Spacing::s16;
constexpr int kAdminClaimCardPadding = Spacing::s16;
constexpr int kAdminClaimCardGap = Spacing::s8;
constexpr int kAdminClaimChipPad = Spacing::s8;
constexpr qreal kAdminClaimCardRadius = Radius::r12;

// Numbers break anywhere rather than run out of their box; names and labels at words.
constexpr int kAdminClaimNumberWrap = Qt::TextWrapAnywhere;
constexpr int kAdminClaimWordWrap = Qt::TextWordWrap;

qreal claimTextHeight(const QFontMetricsF &metrics, qreal width, const QString &text,
                      int wrap = kAdminClaimWordWrap)
{
    return metrics.boundingRect(QRectF(0, 0, width, 100000), wrap, text).height();
}

}  // namespace

struct AdminClaimCardDelegate::CardLayout final : CardListDelegate::Layout
{
    QString number;
    QString chip;
    ClaimChip::Tone tone = ClaimChip::Tone::accent;
    QString dealer;
    QString incident;
    QString amount;
    QRectF numberBox;
    QRectF chipBox;
    QRectF dealerBox;
    QRectF incidentBox;
    QRectF amountBox;
};

AdminClaimCardDelegate::AdminClaimCardDelegate(PagedListView *view)
    : CardListDelegate(view, [view] { return view->textScale(); })
{}

AdminClaimCardDelegate::~AdminClaimCardDelegate() = default;

std::shared_ptr<const CardListDelegate::Layout>
AdminClaimCardDelegate::measure(const QModelIndex &index, int width, qreal scale) const
{
    const ClaimSummaryModel *claim = RowListModel<ClaimSummaryModel>::rowAt(index);
    if (!claim)
        return std::make_shared<Layout>();
    const QWidget *context = view();
    auto layout = std::make_shared<CardLayout>();
    layout->number = claim->claimNumber;
    layout->chip = adminClaimStatusLabel(context, *claim);
    layout->tone = adminClaimTone(*claim);
    layout->dealer = claim->dealerName;
    layout->incident = claimIncidentLabel(context, claim->incidentType);
    layout->amount = claimAmountText(context, claim->amountClaimed);

    const qreal left = kAdminClaimCardSide + kAdminClaimCardPadding;
    const qreal inner = qMax<qreal>(80, width - 2 * left);
    const QFontMetricsF chipMetrics(xsSemibold({}).font(scale));
    const qreal chipWidth =
        qMin(inner / 2, chipMetrics.horizontalAdvance(layout->chip) + 2 * kAdminClaimChipPad);
    const qreal chipHeight = chipMetrics.height() + kAdminClaimChipPad;
    const qreal numberWidth = qMax<qreal>(40, inner - chipWidth - kAdminClaimCardGap);
    const QFontMetricsF numberMetrics(mdSemibold({}).font(scale));
    const qreal numberHeight =
        qMax(claimTextHeight(numberMetrics, numberWidth, layout->number, kAdminClaimNumberWrap),
             chipHeight);
    qreal y = kAdminClaimCardMargin / 2.0 + kAdminClaimCardPadding;
    layout->numberBox = QRectF(left, y, numberWidth, numberHeight);
    layout->chipBox = QRectF(left + inner - chipWidth, y + (numberHeight - chipHeight) / 2,
                             chipWidth, chipHeight);
    y += numberHeight + Spacing::s4;
    const QFontMetricsF dealerMetrics(smRegular({}).font(scale));
    const qreal dealerHeight = layout->dealer.isEmpty()
                                   ? dealerMetrics.height()
                                   : claimTextHeight(dealerMetrics, inner, layout->dealer);
    layout->dealerBox = QRectF(left, y, inner, dealerHeight);
    y += dealerHeight + Spacing::s4;
    const QFontMetricsF amountMetrics(smSemibold({}).font(scale));
    const qreal amountWidth = qMin(inner / 2, amountMetrics.horizontalAdvance(layout->amount) + 1);
    const qreal incidentWidth = qMax<qreal>(40, inner - amountWidth - kAdminClaimCardGap);
    const QFontMetricsF incidentMetrics(xsRegular({}).font(scale));
    const qreal lineHeight =
        qMax(claimTextHeight(incidentMetrics, incidentWidth, layout->incident),
             claimTextHeight(amountMetrics, amountWidth, layout->amount, kAdminClaimNumberWrap));
    layout->incidentBox = QRectF(left, y, incidentWidth, lineHeight);
    layout->amountBox = QRectF(left + inner - amountWidth, y, amountWidth, lineHeight);
    y += lineHeight;
    layout->height = int(std::ceil(y + kAdminClaimCardPadding + kAdminClaimCardMargin / 2.0));
    return layout;
}

void AdminClaimCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &, const Layout &measured,
                                       qreal scale) const
{
    const auto &layout = static_cast<const CardLayout &>(measured);
    const VornaTheme &theme = VornaTheme::of(view());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(kAdminClaimCardSide, kAdminClaimCardMargin / 2.0,
                      option.rect.width() - 2 * kAdminClaimCardSide,
                      layout.height - kAdminClaimCardMargin);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kAdminClaimCardRadius,
                            kAdminClaimCardRadius);
    const auto drawText = [&painter, scale](const QRectF &box, const TextStyle &style,
                                            const QString &text, int flags,
                                            int wrap = kAdminClaimWordWrap) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, flags | wrap, text);
    };
    const QColor muted = readableOn(theme.textSecondary, theme.surface, theme.textContrast);
    drawText(layout.numberBox, mdSemibold(readableOn(theme.textPrimary, theme.surface,
                                                     theme.textContrast)),
             layout.number, Qt::AlignLeft | Qt::AlignVCenter, kAdminClaimNumberWrap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(adminClaimChipFill(layout.tone, theme));
    painter.drawRoundedRect(layout.chipBox, layout.chipBox.height() / 2,
                            layout.chipBox.height() / 2);
    drawText(layout.chipBox, xsSemibold(adminClaimChipInk(layout.tone, theme)), layout.chip,
             Qt::AlignCenter);
    drawText(layout.dealerBox, smRegular(muted), layout.dealer, Qt::AlignLeft);
    drawText(layout.incidentBox, xsRegular(muted), layout.incident, Qt::AlignLeft);
    drawText(layout.amountBox, smSemibold(PageInk::onCard(theme).accentText), layout.amount,
             Qt::AlignRight, kAdminClaimNumberWrap);
    if ((option.state & QStyle::State_HasFocus) && view()->hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(KitInk::focusRing(theme), 2));
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kAdminClaimCardRadius,
                                kAdminClaimCardRadius);
    }
    painter.restore();
}

}  // namespace vorna
