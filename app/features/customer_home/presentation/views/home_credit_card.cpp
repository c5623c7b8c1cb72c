/*
 * Shows what the customer owes on one credit account and opens that account from either of two
 * buttons. Each cubit state goes through show(), which copies the account or clears it, sets the
 * visibility from that and then refreshes the texts. The stored copy is also what openAccount()
 * reads, so the card and the opened page concern the same account. A language change only
 * refreshes the texts and leaves the account alone.
 */
#include "home_credit_card.h"

#include "home_card.h"

#include "features/credit/api/my_credit_cubit.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

HomeCreditCard::HomeCreditCard(MyCreditCubit &cubit, QWidget *parent)
    : QWidget(parent)
{
    // The home's column puts 12 px above it.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new HomeCard;
    outer->addWidget(card);
    auto *captionRow = new QHBoxLayout;
    captionRow->setSpacing(6);
    captionRow->addWidget(
        new KitGlyph({QStringLiteral("credit_card")}, 16, ColorRole::textSecondary));
    m_caption =
        new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                     .letterSpacing = 0.6});
    captionRow->addWidget(m_caption, 1);
    card->column()->addLayout(captionRow);
    m_balance = new KitText(
        {.style = [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.danger)); }});
    card->column()->addWidget(m_balance);
    m_owedTo = new KitText(
        {.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }, .maxLines = 2});
    card->column()->addWidget(m_owedTo);
    auto *buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons = buttons;
    buttons->setSpacing(10);
    // Both buttons open the same route with the same account; only their label and look differ.
    m_settle = new CusButton({.onPressed = [this] { launch(openAccount()); }});
    m_statement = new CusButton({.outlined = true, .onPressed = [this] { launch(openAccount()); }});
    buttons->addWidget(m_settle, 1);
    buttons->addWidget(m_statement, 1);
    card->column()->addLayout(buttons);

    readTexts();
    m_subscription = cubit.listen([this](const MyCreditState &state) { show(state); });
    // Applies the state the cubit already holds, so the card is right before the next change
    // arrives. The labels and buttons must exist by now, because show() writes to them.
    show(cubit.state());
}

void HomeCreditCard::show(const MyCreditState &state)
{
    // Cleared first, so a state that is not loaded, a missing primary account or a balance of 0 or
    // less hides the card. A balance of 1 is enough to show it.
    m_account.reset();
    if (const auto *loaded = state.as<MyCreditLoaded>()) {
        if (const CreditAccountModel *primary = loaded->primary(); primary && primary->balance > 0)
            m_account = *primary;
    }
    setVisible(m_account.has_value());
    readTexts();
}

void HomeCreditCard::readTexts()
{
    m_caption->setText(l10n::creditHomeTitle(this).toUpper());
    // The arguments are taken, given a new label and set back whole, which keeps the press handler
    // and the outlined style.
    CusButton::Args settle = m_settle->args();
    settle.label = l10n::creditHomeSettle(this);
    m_settle->setArgs(std::move(settle));
    CusButton::Args statement = m_statement->args();
    statement.label = l10n::creditHomeStatement(this);
    m_statement->setArgs(std::move(statement));
    // With no account there is no balance or name to read; the old texts stay in the hidden card.
    if (!m_account)
        return;
    m_balance->setText(npr(this, double(m_account->balance)));
    m_owedTo->setText(l10n::creditHomeOwedTo(this) + u' ' + m_account->displayName());
}

void HomeCreditCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Side by side while both labels fit, else one under the other.
    const int half = (width() - m_buttons->spacing()) / 2 - 28;
    // Each button gets half the width left after the gap, less 28 px. At 320 px wide with a gap of
    // 10 that is 155 - 28 = 127, so a single button wanting 128 px stacks both.
    const bool fit =
        m_settle->sizeHint().width() <= half && m_statement->sizeHint().width() <= half;
    m_buttons->setDirection(fit ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void HomeCreditCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        readTexts();
}

QCoro::Task<void> HomeCreditCard::openAccount()
{
    // The account may be gone by the time this runs, and the route needs its id.
    if (!m_account)
        co_return;
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kMyCreditAccountRoute, m_account->id));
}

}  // namespace vorna
