/*
 * Lays out three text fields over a create button and turns what was typed into a NewCustomer. The
 * button runs submit(), which checks the phone alone: a number that does not normalize leaves the
 * sheet open under an error message, and one that does closes it. The constructor's initializers
 * make the fields and the button, and its body only places them.
 */
#include "create_customer_sheet.h"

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

CusTextForm *customerField(KeyboardType keyboard, QString (*label)(const QWidget *))
{
    auto *field = new CusTextForm({.keyboardType = keyboard, .textColor = ColorRole::textPrimary});
    // Set through followLanguage rather than once, so that both texts can be read again in another
    // language; the field itself is the context the label is looked up with.
    followLanguage(field, [field, label] {
        field->setLabel(label(field));
        field->setHint(label(field));
    });
    return field;
}

}  // namespace

CreateCustomerSheet::CreateCustomerSheet(QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_phone(customerField(KeyboardType::number, &l10n::customerPhoneLbl))
    , m_name(customerField(KeyboardType::text, &l10n::customerNameLbl))
    , m_address(customerField(KeyboardType::text, &l10n::nocColAddress))
    , m_create(
          new CusButton({.labelKey = &l10n::createCustomerBtn, .onPressed = [this] { submit(); }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::createCustomerTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_phone);
    column()->addWidget(m_name);
    column()->addWidget(m_address);
    actions()->addWidget(m_create);
}

void CreateCustomerSheet::submit()
{
    const std::optional<QString> phone = tryNormalizeNepalMobile(m_phone->text());
    if (!phone) {
        showSnack(this, l10n::pleaseEnterTenDigitNumber(this), SnackType::error);
        return;
    }
    // Carries the normalized number, not the field's raw text. A name or address of spaces alone
    // trims to an empty string and does not stop the sheet from closing.
    VornaSheet::pop(this, NewCustomer{.phone = *phone,
                                      .name = m_name->text().trimmed(),
                                      .address = m_address->text().trimmed()});
}

}  // namespace vorna
