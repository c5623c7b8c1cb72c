/*
 * Builds a card summarising one customer's lent cylinders from the account and brand list it is
 * given. All of it is laid out in the constructor from those values, and the count out decides
 * which parts and buttons exist. The buttons do no work themselves: each passes its mode to
 * onAction, leaving the owner of the card to open the matching sheet.
 */
#include "lent_cylinders_card.h"

#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/frame/vorna_card.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The comparison is strict: 30 days still show in the secondary colour, and 31 are the first in
// the danger colour.
constexpr qint64 kLentDaysBeforeAlert = 30;

QWidget *lentFigure(TextKey label, TextKey value)
{
    auto *figure = new QWidget;
    auto *column = new QVBoxLayout(figure);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s4);
    column->addWidget(new KitText(
        {.key = std::move(label), .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    // Kept in a variable because the text and keepWordsFitting() both need the same arguments.
    const KitText::Args valueArgs{.key = std::move(value),
                                  .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}};
    auto *shown = new KitText(valueArgs);
    // A figure too wide for its half of the card is drawn smaller rather than cut.
    keepWordsFitting(shown, valueArgs, 0.5);
    column->addWidget(shown);
    return figure;
}

}  // namespace

qint64 LentCylindersCard::daysOut(const QDateTime &since, const QDateTime &now)
{
    // Integer division drops the part day: 47 hours are 169200 seconds, which gives 1. A start in
    // the future gives 0, and so does an invalid date, for which secsTo() returns 0.
    const qint64 seconds = since.secsTo(now);
    return seconds <= 0 ? 0 : seconds / (24 * 60 * 60);
}

LentCylindersCard::LentCylindersCard(const CreditAccountModel &account,
                                     std::vector<CreditLentBrandModel> lent,
                                     std::function<void(LendSheetMode)> onAction, QWidget *parent)
    : QWidget(parent)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16, this);
    card->boxLayout()->setSpacing(Spacing::s8);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    card->addWidget(
        new KitText({.key = &l10n::lendCardTitle,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    const qint64 out = account.lentOut;
    // A deposit can still be held after the last cylinder is back, so the figures also show for a
    // balance that is not 0. In that case the days line and the take back and keep buttons are
    // left out, as they depend on the count out.
    if (out > 0 || account.depositHeld != 0) {
        auto *figures = new QHBoxLayout;
        figures->setSpacing(Spacing::s16);
        // Both figures get a stretch of 1, so they share the width equally.
        figures->addWidget(
            lentFigure(&l10n::lendOutLbl, [out](const QWidget *) { return QString::number(out); }),
            1);
        const qint64 held = account.depositHeld;
        figures->addWidget(lentFigure(&l10n::lendDepositHeldLbl,
                                      [held](const QWidget *context) -> QString {
                                          return npr(context, double(held));
                                      }),
                           1);
        card->boxLayout()->addLayout(figures);
        if (out > 0 && account.lentSince) {
            // Counted once, when the card is built; the text key captures the number, so rereading
            // it for another language does not change the days.
            const qint64 days = daysOut(*account.lentSince, Clock::current().now());
            m_days = new KitText(
                {.key = [days](const QWidget *context) { return l10n::lendOutForDays(context, days); },
                 .style = TextLook{TextStyleName::smRegular, days > kLentDaysBeforeAlert
                                                                 ? ColorRole::danger
                                                                 : ColorRole::textSecondary}});
            card->addWidget(m_days);
        }
        if (!lent.empty()) {
            QStringList brands;
            // Brands are joined into one line, and one without a name shows as a dash: counts of 2
            // and 1 could read "A 2 · — 1".
            for (const CreditLentBrandModel &brand : lent)
                brands.push_back((brand.brandName.isEmpty() ? QStringLiteral("—") : brand.brandName) +
                                 u' ' + QString::number(brand.out));
            card->addWidget(
                new KitText({.text = brands.join(QStringLiteral(" · ")),
                             .style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary}}));
        }
    } else {
        card->addWidget(
            new KitText({.key = &l10n::lendCardSub,
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    // Lending is offered whatever is out. Each handler holds its own copy of onAction, so the
    // buttons do not rely on the constructor's parameter.
    m_lend = new CusButton(
        {.labelKey = &l10n::lendBtn, .onPressed = [onAction] { onAction(LendSheetMode::lend); }});
    // With nothing out, m_takeBack and m_keep stay null, so callers of their getters must check.
    if (out > 0) {
        m_takeBack = new CusButton({.labelKey = &l10n::lendReturnBtn,
                                    .variant = CusButtonVariant::secondary,
                                    .onPressed = [onAction] { onAction(LendSheetMode::takeBack); }});
        // Side by side while both labels fit, else one over the other.
        card->addWidget(new ButtonPair(m_lend, m_takeBack));
    } else {
        card->addWidget(m_lend);
    }
    if (out > 0) {
        m_keep = new CusButton({.labelKey = &l10n::lendKeepBtn,
                                .variant = CusButtonVariant::link,
                                .onPressed = [onAction] { onAction(LendSheetMode::keep); }});
        card->boxLayout()->addWidget(m_keep, 0, Qt::AlignRight);
    }
}

}  // namespace vorna
