/*
 * Edits two optional prices as text and closes with a CustomPricingChange. priceField() fills each
 * field from the customer's current value, and submit() reads both back, marks the ones that do
 * not parse and closes only when both do. The customer itself is never altered here; the change is
 * handed to whoever opened the sheet.
 */
#include "custom_pricing_sheet.h"

#include "core/text/text_look.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

CusTextForm *priceField(QString (*label)(const QWidget *), const std::optional<qint64> &current)
{
    auto *field = new CusTextForm(
        {.keyboardType = KeyboardType::number, .textColor = ColorRole::textPrimary});
    // Tests for presence, not for the amount: a price of 0 is filled in as "0", while a missing
    // one leaves the field blank.
    if (current)
        field->setText(QString::number(*current));
    followLanguage(field, [field, label] {
        field->setLabel(label(field));
        field->setHint(label(field));
        field->setPrefixIcon(l10n::rs(field));
    });
    return field;
}

}  // namespace

// The fields are filled from m_customer, not from the parameter, which has been moved from by
// then. This relies on m_customer being declared before m_gas and m_fee.
CustomPricingSheet::CustomPricingSheet(CustomerModel customer, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_customer(std::move(customer))
    , m_gas(priceField(&l10n::gasRate, m_customer.gasPrice))
    , m_fee(priceField(&l10n::deliveryRate, m_customer.deliveryFee))
    , m_save(new CusButton(
          {.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] { submit(); }}))
{
    column()->addWidget(
        new KitText({.text = m_customer.displayName(),
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.key = &l10n::customPricingBody,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column()->addWidget(m_gas);
    column()->addWidget(m_fee);
    actions()->addWidget(m_save);
}

void CustomPricingSheet::submit()
{
    const OptionalRupees gas = readOptionalRupees(m_gas->text());
    const OptionalRupees fee = readOptionalRupees(m_fee->text());
    // Both marks are set on every attempt, before any refusal, so that two wrong fields show
    // together and a corrected one loses its mark.
    m_gas->setMarkedInvalid(!gas.valid);
    m_fee->setMarkedInvalid(!fee.valid);
    if (!gas.valid || !fee.valid) {
        showSnack(this, l10n::wholeRupeesOrBlank(this), SnackType::error);
        return;
    }
    // Past the check, a missing amount can only mean a blank field. With "1850" for gas and a
    // blank fee, gasPrice is 1850 with clearGasPrice false, and deliveryFee is empty with
    // clearDeliveryFee true.
    VornaSheet::pop(this, CustomPricingChange{.gasPrice = gas.amount,
                                              .clearGasPrice = !gas.amount,
                                              .deliveryFee = fee.amount,
                                              .clearDeliveryFee = !fee.amount});
}

}  // namespace vorna
