/*
 * Builds the head of the account once, in the constructor, as a column of texts inside a card;
 * nothing here updates it later, so a changed account needs a new widget. Numbers are copied into
 * key lambdas that format them for the widget they are handed. The sign of the balance picks its
 * caption, its colour and whether there is a settle button, while the figure itself is shown
 * without a sign.
 */
#include "buyer_balance_card.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QVBoxLayout>

#include <cstdlib>

namespace vorna {

BuyerBalanceCard::BuyerBalanceCard(const CreditAccountModel &account,
                                   std::function<void()> onSettle, QWidget *parent)
    : QWidget(parent)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16, this);
    QBoxLayout *column = card->boxLayout();
    column->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    card->addWidget(
        new KitText({.text = dealerLabel(account),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    if (!account.address.isEmpty())
        card->addWidget(
            new KitText({.text = account.address,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));

    // A balance of exactly 0 is not due: it takes the in-credit caption and the success colour,
    // and gets no button.
    const bool due = account.balance > 0;
    card->addWidget(new KitText(
        {.key = due ? TextKey(&l10n::accountBalanceDue) : TextKey(&l10n::accountInCredit),
         .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}}));
    const qint64 balance = account.balance;
    std::function<TextStyle(const VornaTheme &)> balanceStyle;
    // The success colour comes from successColor, which needs a widget, so that style captures the
    // card. The text lives inside the card and does not outlast it.
    if (due)
        balanceStyle = TextLook{TextStyleName::xlSemibold, ColorRole::danger};
    else
        balanceStyle = [this](const VornaTheme &) { return xlSemibold(successColor(this)); };
    // Captures the number and not account, a reference that may be gone when the text is made
    // again. A balance of -1500 reaches npr as 1500, since the caption above tells the direction.
    m_balance = new KitText({.key = [balance](const QWidget *context) -> QString {
                                 return npr(context, double(std::llabs(balance)));
                             },
                             .style = std::move(balanceStyle)});
    card->addWidget(m_balance);

    const qint64 cylinders = account.cylinders;
    if (cylinders != 0) {
        // The sign turns into words here too: 3 reads as 3 owed, -2 as 2 in credit.
        card->addWidget(
            new KitText({.key = [cylinders](const QWidget *context) -> QString {
                             return l10n::creditCylinderBalance(context) + QStringLiteral(": ") +
                                    QString::number(std::llabs(cylinders)) + u' ' +
                                    (cylinders > 0 ? l10n::creditOwesCyl(context)
                                                   : l10n::creditInCreditCyl(context));
                         },
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}}));
    }
    // Either figure is enough for the line, so a deposit still held with no cylinder out shows a
    // count of 0.
    if (account.lentOut > 0 || account.depositHeld > 0) {
        const qint64 lentOut = account.lentOut;
        const qint64 deposit = account.depositHeld;
        card->addWidget(new KitText(
            {.key = [lentOut, deposit](const QWidget *context) -> QString {
                 return l10n::lendCustomerLine(context, lentOut, npr(context, double(deposit)));
             },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    // Tests whether a rate is present, not its value: a rate of 0 still gets its line.
    if (account.rate) {
        const qint64 rate = *account.rate;
        card->addWidget(
            new KitText({.key = [rate](const QWidget *context) -> QString {
                             return l10n::nocColRate(context) + QStringLiteral(": ") +
                                    npr(context, double(rate));
                         },
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    if (due) {
        m_settle = new CusButton({.labelKey = &l10n::myCreditSettle,
                                  .variant = CusButtonVariant::secondary,
                                  .outlined = true,
                                  .onPressed = std::move(onSettle),
                                  .color = ColorRole::accentDeep,
                                  .borderColor = ColorRole::accentDeep});
        column->addSpacing(Spacing::s4);
        card->addWidget(m_settle);
    }
}

// Static, so that the page can name the dealer in its messages without needing a card.
QString BuyerBalanceCard::dealerLabel(const CreditAccountModel &account)
{
    if (account.dealerName)
        return *account.dealerName;
    return account.displayName();
}

}  // namespace vorna
