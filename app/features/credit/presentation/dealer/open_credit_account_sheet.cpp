/*
 * Builds the sheet's four fields and its button, and carries a press through to the platform.
 * submit() checks the phone first, then limit and rate together, and only then turns submitting on
 * and hands a NewAccount to the list's openAccount. m_submitting and the button's disabled and
 * busy flags change together in setSubmitting, so a press during the write starts no second one.
 */
#include "open_credit_account_sheet.h"

#include "dealer_credit_list_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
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

// label serves as both the field's label and its hint, read with the field as context each time
// followLanguage runs the lambda. rupees adds the localised rupee sign in front, as for limit and
// rate.
CusTextForm *openAccountField(KeyboardType keyboard, QString (*label)(const QWidget *), bool rupees)
{
    auto *field = new CusTextForm({.keyboardType = keyboard, .textColor = ColorRole::textPrimary});
    followLanguage(field, [field, label, rupees] {
        field->setLabel(label(field));
        field->setHint(label(field));
        if (rupees)
            field->setPrefixIcon(l10n::rs(field));
    });
    return field;
}

}  // namespace

OpenCreditAccountSheet::OpenCreditAccountSheet(DealerCreditListCubit &list, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_list(list)
    , m_phone(openAccountField(KeyboardType::phone, &l10n::openAccountPhoneLabel, false))
    , m_name(openAccountField(KeyboardType::name, &l10n::openAccountNameLabel, false))
    , m_limit(openAccountField(KeyboardType::number, &l10n::openAccountLimitLabel, true))
    , m_rate(openAccountField(KeyboardType::number, &l10n::openAccountRateLabel, true))
    , m_open(new CusButton(
          {.labelKey = &l10n::openAccountBtn, .onPressed = [this] { launch(submit()); }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::openAccountTitle,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column()->addWidget(m_phone);
    column()->addWidget(m_name);
    column()->addWidget(m_limit);
    column()->addWidget(m_rate);
    actions()->addWidget(m_open);
}

void OpenCreditAccountSheet::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    // setArgs is given a whole new set, so label and handler are named again; a set without
    // onPressed would carry no handler.
    m_open->setArgs({.labelKey = &l10n::openAccountBtn,
                     .disabled = submitting,
                     .busy = submitting,
                     .onPressed = [this] { launch(submit()); }});
}

QCoro::Task<void> OpenCreditAccountSheet::submit()
{
    if (m_submitting)
        co_return;
    const Owner owner(this);
    const std::optional<QString> phone = tryNormalizeNepalMobile(m_phone->text());
    if (!phone) {
        showSnack(this, l10n::pleaseEnterTenDigitNumber(this), SnackType::error);
        co_return;
    }
    // A limit or rate that is not whole rupees is refused rather than sent as none, which
    // would leave pay later off unseen; both fields show whether they are the cause.
    const bool limitValid = readOptionalRupees(m_limit->text()).valid;
    const bool rateValid = readOptionalRupees(m_rate->text()).valid;
    m_limit->setMarkedInvalid(!limitValid);
    m_rate->setMarkedInvalid(!rateValid);
    if (!limitValid || !rateValid) {
        showSnack(this, l10n::wholeRupeesOrBlank(this), SnackType::error);
        co_return;
    }
    // Both texts have passed the check by now, so an amount that is absent here means none was
    // given, not that the text was refused.
    CreditRepository::NewAccount account{.name = m_name->text().trimmed(),
                                         .phone = *phone,
                                         .address = std::nullopt,
                                         .limitAmount = readOptionalRupees(m_limit->text()).amount,
                                         .rate = readOptionalRupees(m_rate->text()).amount};
    // Set before openAccount is called and before the wait, so no press can start a second opening
    // in between.
    setSubmitting(true);
    QCoro::Task<CreditWriteOutcome> opening = m_list.openAccount(std::move(account));
    const CreditWriteOutcome outcome = co_await owner.call(std::move(opening));
    if (outcome.busy)
        co_return;
    if (outcome.sent) {
        // Submitting stays on here, so the button takes no press while the sheet closes.
        VornaSheet::pop(this, true);
        co_return;
    }
    setSubmitting(false);
    // These two codes are shown with a text of their own; any other outcome that gets this far has
    // the general one.
    const bool lost = outcome.code == QLatin1String("writeNotDone") ||
                      outcome.code == QLatin1String("writeUnverified");
    showSnack(this, lost ? messageCode(outcome.code, this) : l10n::somethingWentWrong(this),
              SnackType::error);
}

}  // namespace vorna
