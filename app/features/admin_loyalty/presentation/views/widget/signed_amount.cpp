/*
 * Shows a points amount as two toggle buttons for the sign and a digits-only field for the size. A
 * press on a sign changes nothing here by itself: it calls the owner's onSign, and the owner
 * answers with setDeduct(), which stores the choice and redraws both buttons. The number stays in
 * the field, so the owner reads the amount and deduct() together to get a signed value.
 */
#include "signed_amount.h"

#include "loyalty_form_parts.h"

#include "core/frame/fit_grid.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

SignedAmount::SignedAmount(std::function<void(bool deduct)> onSign, std::function<void()> onAmount,
                           QWidget *parent)
    : QWidget(parent)
    , m_onSign(std::move(onSign))
    , m_add(new CusButton({}))
    , m_deductButton(new CusButton({}))
    , m_amount(new CusTextForm({.keyboardType = KeyboardType::number,
                                .onChanged = [onAmount](const QString &) { onAmount(); },
                                .textColor = ColorRole::textPrimary,
                                .digitsOnly = true}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(loyaltyFieldLabel(&l10n::adminRewardVideoPointsLbl));
    auto *signs = new QWidget;
    auto *signRow = new QHBoxLayout(signs);
    signRow->setContentsMargins(0, 0, 0, 0);
    signRow->setSpacing(Spacing::s8);
    for (CusButton *sign : {m_add, m_deductButton})
        signRow->addWidget(sign);
    signRow->addStretch(1);
    // The signs beside the amount while half the row holds them, else the amount under them.
    const auto fits = [signs](int columnWidth) { return signs->sizeHint().width() <= columnWidth; };
    column->addWidget(
        new FitGrid({.tiles = {signs, m_amount}, .spacing = Spacing::s8, .fits = fits}));
    // The hint is a finished string rather than a key, so it is set through followLanguage and not
    // just once.
    followLanguage(m_amount, [this] { m_amount->setHint(l10n::pointsAmountPh(m_amount)); });
    // Both buttons were made with empty arguments; this first call gives them their labels and
    // handlers.
    showSign();
}

void SignedAmount::setDeduct(bool deduct)
{
    m_deduct = deduct;
    showSign();
}

void SignedAmount::showSign()
{
    // Both buttons get their full arguments on each call, with checked derived from m_deduct, so
    // exactly one of them is checked.
    m_add->setArgs({.labelKey = &l10n::addSign,
                    .variant = CusButtonVariant::toggle,
                    .onPressed = [this] { m_onSign(false); },
                    .color = ColorRole::primary,
                    .checked = !m_deduct});
    m_deductButton->setArgs({.labelKey = &l10n::deductSign,
                             .variant = CusButtonVariant::toggle,
                             .onPressed = [this] { m_onSign(true); },
                             .color = ColorRole::danger,
                             .checked = m_deduct});
}

}  // namespace vorna
