/*
 * Collects one customer, a signed amount, a reason and an optional order number, and sends them as
 * a single grant through the cubit. submit() checks the input and starts send(), which waits for
 * the outcome and then shows either the error or an emptied form with the success line. The flags
 * m_busy, m_succeeded and m_hasError and the picked customer hold the state, and showForm() turns
 * them into what is visible. Code that changes one of them must therefore end in showForm(),
 * directly or through showError().
 */
#include "single_grant_form.h"

#include "customer_search.h"
#include "loyalty_form_parts.h"
#include "signed_amount.h"

#include "features/admin_loyalty/presentation/cubit/admin_loyalty_cubit.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_card.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

SingleGrantForm::SingleGrantForm(AdminLoyaltyCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(cubit)
    , m_search(new CustomerSearch(cubit, &l10n::searchCustomerPh, [this](const AdminLoyaltyCustomerRow &row) { pick(row); }))
    , m_pickedBox(new VornaCard(VornaCard::Direction::row, Spacing::s12))
    , m_pickedName(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_pickedDetail(new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
    , m_removePick(new CusButton({.glyph = VornaIcon{QStringLiteral("close")},
                                  .variant = CusButtonVariant::link,
                                  .onPressed = [this] { removePick(); }}))
    , m_amount(new SignedAmount(
          [this](bool deduct) {
              // SignedAmount only reports the press, so the form has to move the sign itself.
              // m_amount is read when the button is pressed, by which time the constructor has set
              // it.
              edited();
              m_amount->setDeduct(deduct);
          },
          [this] { edited(); }))
    , m_reason(loyaltyTextInput(&l10n::grantReasonPh, [this] { edited(); }))
    , m_order(loyaltyTextInput(&l10n::linkOrderPh, [this] { edited(); }))
    , m_error(loyaltyFormError())
    , m_submit(loyaltySubmitButton())
    , m_flash(loyaltyFlash(&m_flashText))
{
    auto *pickedLines = new QVBoxLayout;
    pickedLines->setSpacing(2);
    pickedLines->addWidget(m_pickedName);
    pickedLines->addWidget(m_pickedDetail);
    m_pickedBox->boxLayout()->addLayout(pickedLines, 1);
    m_pickedBox->addWidget(m_removePick);
    followLanguage(m_removePick, [this] {
        m_removePick->setToolTip(l10n::deleteButtonTooltip(m_removePick));
        m_removePick->setAccessibleName(l10n::deleteButtonTooltip(m_removePick));
    });
    m_pickedBox->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(m_search);
    column->addWidget(m_pickedBox);
    column->addWidget(m_amount);
    column->addWidget(loyaltyFieldLabel(&l10n::grantReasonLbl));
    column->addWidget(m_reason);
    column->addWidget(loyaltyFieldLabel(&l10n::linkOrderLbl));
    column->addWidget(m_order);
    column->addWidget(m_error);
    column->addWidget(m_submit);
    column->addWidget(m_flash);
    showForm();
}

std::optional<QString> SingleGrantForm::flash() const
{
    // Decided by the flag rather than by the text, because showForm() fills in the text even while
    // the line is hidden.
    if (!m_succeeded)
        return std::nullopt;
    return m_flashText->text();
}

void SingleGrantForm::setOnline(bool online)
{
    m_online = online;
    showForm();
}

void SingleGrantForm::pick(const AdminLoyaltyCustomerRow &row)
{
    edited();
    m_picked = row;
    // The balance and phone are copied so that the text function below does not depend on row,
    // which is only a reference to the caller's object.
    const qint64 balance = row.points;
    const QString phone = row.phone;
    m_pickedName->setText(row.label());
    m_pickedDetail->setArgs({.key = [phone, balance](const QWidget *context) -> QString {
                                 return phone + QStringLiteral(" · ") +
                                        formatNumberBasedOnLocale(context, balance) +
                                        QLatin1Char(' ') + l10n::pointsWord(context);
                             },
                             .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    showForm();
}

void SingleGrantForm::removePick()
{
    // Only the customer goes; the amount, reason and order number keep what was typed.
    m_picked.reset();
    showForm();
}

void SingleGrantForm::edited()
{
    // Changes raised while send() empties the fields are not the user's edits and are ignored.
    // With neither a success line nor an error showing there is nothing to clear, so ordinary
    // typing ends here without a redraw.
    if (m_resetting || (!m_succeeded && !m_hasError))
        return;
    m_succeeded = false;
    showError(std::nullopt);
}

void SingleGrantForm::showError(std::optional<TextKey> error)
{
    // The error text is replaced only when there is a new one; without one the line is just hidden
    // and keeps its old text.
    m_hasError = error.has_value();
    if (error)
        m_error->setArgs({.key = *error, .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    m_error->setVisible(m_hasError);
    showForm();
}

// Brings the widgets in line with the state and changes no state itself, so it may be called at
// any time after construction. The search and the picked customer's box take turns: exactly one of
// them is set visible.
void SingleGrantForm::showForm()
{
    m_search->setVisible(!m_picked);
    m_pickedBox->setVisible(m_picked.has_value());
    m_flashText->setArgs({.key = &l10n::grantFlashSingle,
                          .style = TextLook{TextStyleName::smSemibold, ColorRole::accent},
                          .alignment = Qt::AlignCenter});
    m_flash->setVisible(m_succeeded);
    // While offline the button gets no handler, so submit() cannot be reached from it.
    showLoyaltySubmit(m_submit, &l10n::grantSubmitBtn, m_busy,
                      m_online ? std::function<void()>([this] { submit(); }) : nullptr);
}

void SingleGrantForm::submit()
{
    if (m_busy)
        return;
    bool parsed = false;
    // An empty field and a number too large for 64 bits both fail to parse, so they give the same
    // error as 0.
    const qint64 amount = m_amount->amount()->text().trimmed().toLongLong(&parsed);
    const QString note = m_reason->text().trimmed();
    std::optional<TextKey> failed;
    if (!m_picked)
        failed = TextKey(&l10n::grantErrCustomer);
    else if (!parsed || amount <= 0)
        failed = TextKey(&l10n::grantErrAmount);
    else if (note.isEmpty())
        failed = TextKey(&l10n::grantErrReason);
    if (failed) {
        // Needed when submit is pressed right after a success: the emptied form fails on the
        // customer, and the success line must not stay beside that error.
        m_succeeded = false;
        showError(failed);
        return;
    }
    // Set before showError(), whose showForm() passes m_busy on to the submit button.
    m_busy = true;
    showError(std::nullopt);
    // The field holds only the size, so 50 with Deduct chosen is sent as -50. The amount is above
    // zero here, so negating it cannot overflow. The texts go to send() by value, which keeps them
    // valid across its suspension.
    launch(send(m_amount->deduct() ? -amount : amount, note, m_order->text().trimmed(),
                m_picked->userId));
}

QCoro::Task<void> SingleGrantForm::send(qint64 points, QString note, QString orderNumber,
                                        QString userId)
{
    const Owner owner(this);
    AdminOpsRepository::LoyaltyAdjust adjust{
        .userId = std::move(userId), .points = points, .note = std::move(note),
        .orderNumber = std::move(orderNumber)};
    const AdminLoyaltyGrantOutcome outcome = co_await owner.call(m_cubit.grantSingle(std::move(adjust)));
    if (outcome.busy)
        co_return;
    m_busy = false;
    if (!outcome.written) {
        // The code is copied into the text function, since outcome ends with this coroutine while
        // the error line goes on showing. The fields are left as typed, so the grant can be tried
        // again.
        const QString code = outcome.code;
        showError(TextKey([code](const QWidget *context) { return messageCode(code, context); }));
        co_return;
    }
    // Covers the setText() calls below, whose change handlers lead to edited().
    m_resetting = true;
    m_picked.reset();
    m_amount->setDeduct(false);
    m_amount->amount()->setText(QString());
    m_reason->setText(QString());
    m_order->setText(QString());
    m_resetting = false;
    // Must come before showError(), because the showForm() inside it reads the flag to show the
    // success line and also brings the search back.
    m_succeeded = true;
    showError(std::nullopt);
}

}  // namespace vorna
