/*
 * Shows the order number and, when the goods can be summed up, a second row with the goods and the
 * dealer, each row turning into a column when text is strongly enlarged.
 */
#include "order_summary_card.h"

#include "tracking_texts.h"

#include "core/bloc/media_settings.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>

namespace vorna {

namespace {

// Rows no longer fit a narrow window once text is scaled by half again.
constexpr qreal kSummaryStackedScale = 1.5;

}  // namespace

OrderSummaryCard::OrderSummaryCard(const OrderV2Model &order, QWidget *parent)
    : TrackingCard(false, parent)
{
    // Strictly greater: a scale of 1.5 still gives rows, 1.6 gives columns. It is read once from
    // the parent, so a new scale needs a new card.
    const bool stacked = MediaSettings::of(parent).textScale > kSummaryStackedScale;
    const auto row = [&] {
        auto *line = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        line->setSpacing(Spacing::s8);
        boxLayout()->addLayout(line);
        return line;
    };
    QBoxLayout *top = row();
    // The stretch gives the title the spare width, which pushes the order number to the right
    // edge.
    top->addWidget(
        new KitText({.text = l10n::orderDetails(this),
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textTertiary}}),
        1);
    top->addWidget(new KitText(
        {.text = order.orderNumber,
         .style = [](const VornaTheme &t) { return withTabularNums(mdSemibold(t.textPrimary)); },
         .alignment = stacked ? Qt::AlignLeft : Qt::AlignRight}));
    // Without a summary the whole second row is left out, the dealer's name included.
    if (const std::optional<QString> summary = orderGoodsSummary(this, order)) {
        QBoxLayout *goods = row();
        goods->addWidget(
            new KitText({.text = *summary,
                         .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}),
            1);
        goods->addWidget(
            new KitText({.text = order.dealerNameSnapshot,
                         .style = TextLook{TextStyleName::mdMedium, ColorRole::textSecondary},
                         .alignment = stacked ? Qt::AlignLeft : Qt::AlignRight}));
    }
}

}  // namespace vorna
