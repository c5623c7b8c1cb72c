/*
 * Shows a sale's item count, grand total, exchange charge and quote error, taken from the
 * CounterSaleLoaded passed to setState. The row keeps no reference to that state, so a later
 * change appears only after another setState call. Hidden labels may still hold old text, so the
 * two text readers go by visibility.
 */
#include "counter_total_row.h"

#include "features/counter_sale/presentation/cubit/counter_sale_state.h"

#include "core/format/format_to_locale.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTotalFlameSize = 18;

}  // namespace

CounterTotalRow::CounterTotalRow(QWidget *parent)
    : QWidget(parent)
    , m_label(new KitText(
          {.style = [](const VornaTheme &theme) { return mdSemibold(theme.textPrimary); }}))
    , m_total(new KitText({.style =
                               [](const VornaTheme &theme) {
                                   return withTabularNums(lgSemibold(theme.textPrimary));
                               },
                           .alignment = Qt::AlignRight}))
    , m_flame(new IgnitingFlame(kTotalFlameSize))
    , m_exchange(new KitText(
          {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }}))
    , m_error(
          new KitText({.style = [](const VornaTheme &theme) { return smMedium(theme.danger); }}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s8);
    // The stretch of 1 gives the label the spare width and keeps the flame or total at the right
    // edge.
    row->addWidget(m_label, 1);
    row->addWidget(m_flame, 0, Qt::AlignVCenter);
    row->addWidget(m_total, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(m_exchange);
    column->addWidget(m_error);
}

void CounterTotalRow::setState(const CounterSaleLoaded &state)
{
    m_label->setText(l10n::nocTotalLbl(this) + QStringLiteral(" · ") +
                     l10n::counterItems(this, state.itemCount()));
    // The flame and the total swap on the same flag, so exactly one of them is visible after each
    // call.
    m_flame->setVisible(state.quoting);
    m_total->setVisible(!state.quoting);
    // The text is set even while the total is hidden, so during quoting it holds the previous
    // quote's amount if the state still has one.
    m_total->setText(state.quote ? npr(this, double(state.quote->totals.grandTotal))
                                 : QStringLiteral("—"));
    // A missing quote counts as a charge of 0, which hides the line; a charge of 150 shows it.
    const qint64 exchange = state.quote ? state.quote->totals.exchangeCharge : 0;
    m_exchange->setVisible(exchange > 0);
    if (exchange > 0)
        m_exchange->setText(l10n::exchangeCharge(this) + QStringLiteral(": ") +
                            npr(this, double(exchange)));
    m_error->setVisible(state.quoteError.has_value());
    if (state.quoteError)
        m_error->setText(messageCode(*state.quoteError, this));
}

QString CounterTotalRow::totalText() const
{
    // isVisibleTo(this) asks whether the label would show if this row did, so the answer is right
    // even before the window is on screen, when isVisible() is still false.
    return m_total->isVisibleTo(this) ? m_total->text() : QString();
}

QString CounterTotalRow::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

}  // namespace vorna
