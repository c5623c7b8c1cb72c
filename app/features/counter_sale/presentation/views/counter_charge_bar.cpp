#include "counter_charge_bar.h"

#include "counter_total_row.h"

#include "features/counter_sale/presentation/cubit/counter_sale_state.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCheckoutButtonWidth = 140;

}  // namespace

CounterChargeBar::CounterChargeBar(std::function<void()> onCheckout, QWidget *parent)
    : QWidget(parent)
    , m_total(new CounterTotalRow)
    , m_checkout(new CusButton({.onPressed = std::move(onCheckout)}))
{
    // 140 wide, wider where large text needs it: a word of the label is never cut.
    m_checkout->setMinimumWidth(kCheckoutButtonWidth);
    // The total takes the whole line: beside the button, a narrow window with large text
    // left its label a few pixels and broke it letter by letter.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
    column->setSpacing(Spacing::s8);
    column->addWidget(m_total);
    column->addWidget(m_checkout, 0, Qt::AlignRight);
}

void CounterChargeBar::setState(const CounterSaleLoaded &state)
{
    m_total->setState(state);
    CusButton::Args args = m_checkout->args();
    args.label = l10n::counterCheckout(this);
    args.disabled = state.cart.empty();
    m_checkout->setArgs(std::move(args));
}

void CounterChargeBar::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.surface);
    painter.setPen(theme.divider);
    painter.drawLine(rect().topLeft(), rect().topRight());
}

}  // namespace vorna
