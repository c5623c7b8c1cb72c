/*
 * Changes an account's e-mail address or phone number in two steps on one page: a code is
 * requested for the new value, then sent back to confirm it. Both steps are built up front, and
 * showState shows one of them according to m_step, m_busy and m_error. sendCode moves to the
 * second step only after its request succeeded; confirmCode reads the value again from the now
 * hidden field and pops the route with the server's answer. readTexts supplies the wording at
 * construction and on a language change.
 */
#include "contact_change_page.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "features/profile/api/profile_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kChangeEdge = 16;
constexpr int kCodeLength = 4;

TextStyle labelStyle(const VornaTheme &theme)
{
    return smSemibold(theme.textSecondary);
}
TextStyle errorStyle(const VornaTheme &theme)
{
    return smRegular(theme.danger);
}

}  // namespace

ContactChangePage::ContactChangePage(Kind kind, QString currentEmail, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_currentEmail(std::move(currentEmail))
    , m_appBar(new VornaAppBar(QString()))
{
    auto *body = new QWidget(this);
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kChangeEdge, kChangeEdge, kChangeEdge, kChangeEdge);
    column->setSpacing(10);

    // Shared by both fields: typing drops the shown error. The test spares a full showState on
    // keystrokes made while no error is up.
    const auto clearError = [this](const QString &) {
        if (!m_error.isEmpty())
            setError({});
    };
    m_valueStep = new QWidget(body);
    auto *valueColumn = new QVBoxLayout(m_valueStep);
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->setSpacing(10);
    m_valueLabel = new KitText({.style = labelStyle}, m_valueStep);
    m_value = new CusTextForm(
        {.keyboardType = kind == Kind::email ? KeyboardType::emailAddress : KeyboardType::phone,
         .onChanged = clearError},
        m_valueStep);
    m_valueError = new KitText({.style = errorStyle}, m_valueStep);
    m_send = new CusButton({}, m_valueStep);
    valueColumn->addWidget(m_valueLabel);
    valueColumn->addWidget(m_value);
    valueColumn->addWidget(m_valueError);
    valueColumn->addWidget(m_send);
    column->addWidget(m_valueStep);

    m_codeStep = new QWidget(body);
    auto *codeColumn = new QVBoxLayout(m_codeStep);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->setSpacing(10);
    m_codeTitle = new KitText(
        {.style = [](const VornaTheme &theme) { return lgSemibold(theme.textPrimary); }},
        m_codeStep);
    m_subtitle = new KitText(
        {.style = [](const VornaTheme &theme) { return smRegular(theme.textSecondary); }},
        m_codeStep);
    m_code = new CusTextForm({.hint = QStringLiteral("0000"),
                              .keyboardType = KeyboardType::number,
                              .onChanged = clearError,
                              .textColor = ColorRole::textPrimary},
                             m_codeStep);
    m_codeError = new KitText({.style = errorStyle}, m_codeStep);
    m_confirm = new CusButton({}, m_codeStep);
    codeColumn->addWidget(m_codeTitle);
    codeColumn->addWidget(m_subtitle);
    codeColumn->addWidget(m_code);
    codeColumn->addWidget(m_codeError);
    codeColumn->addWidget(m_confirm);
    column->addWidget(m_codeStep);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = m_appBar, .body = VornaScaffold::scrollingBody(body)}));
    // The body was put together outside the window, at the default text scale.
    notifyAppearanceChanged(this);
    // Comes last because it ends in showState, which touches the labels, buttons and error lines
    // of both steps.
    readTexts();
}

QString ContactChangePage::value() const
{
    // sendCode and confirmCode both take the value from here, so the code is confirmed for the
    // same spelling it was requested for.
    const QString text = m_value->text().trimmed();
    return m_kind == Kind::email ? text.toLower() : text;
}

QCoro::Task<void> ContactChangePage::sendCode()
{
    if (m_busy)
        co_return;
    const Owner owner(this);
    // Checked and sent as one snapshot, whatever is typed during the wait. A phone value must have
    // exactly 10 characters; 9 or 11 stop here without a request.
    const QString target = value();
    if (m_kind == Kind::email) {
        // Text, one @, then text with a dot inside it, and no blanks: "a@b" fails for want of the
        // dot.
        static const QRegularExpression emailRe(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
        if (!emailRe.match(target).hasMatch())
            co_return setError(l10n::pleaseEnterValidEmail(this));
    } else if (target.size() != 10) {
        // Prefix and digits are the server's to judge.
        co_return setError(l10n::phoneMustBeNepal(this));
    }
    // Set before setError, whose showState then draws the buttons busy in the same pass that
    // clears the old error.
    m_busy = true;
    setError({});
    const MeRepository repository = MeRepository().ownedBy(owner);
    QCoro::Task<void> request = m_kind == Kind::email ? repository.requestEmailChangeOtp(target)
                                                      : repository.requestPhoneChangeOtp(target);
    const Outcome<void> sent = co_await owner.attempt(std::move(request));
    // Cleared on both outcomes and before the next showState, or the buttons would stay busy.
    m_busy = false;
    if (!sent)
        co_return setError(messageCode(sent.error().code(), this));
    // The step only moves forward; nothing here sets it back to enterValue. The error was emptied
    // before the request, so the code step opens without one.
    m_step = Step::enterCode;
    showState();
    // Follows showState, because the field sits in a step that was hidden until then.
    m_code->setFocus();
}

QCoro::Task<void> ContactChangePage::confirmCode()
{
    // Converted and trimmed before the length is tested, so the text that is counted is the text
    // that is sent.
    const QString code = toAsciiDigits(m_code->text().trimmed());
    // A code of another length is never sent.
    if (m_busy || code.size() != kCodeLength)
        co_return;
    const Owner owner(this);
    m_busy = true;
    setError({});
    const MeRepository repository = MeRepository().ownedBy(owner);
    // Only the request for this kind is created. value() still works here because the first step
    // is hidden, not destroyed.
    QCoro::Task<QString> request = m_kind == Kind::email
                                       ? repository.verifyEmailChange(code, value())
                                       : repository.verifyPhoneChange(code, value());
    const Outcome<QString> changed = co_await owner.attempt(std::move(request));
    m_busy = false;
    // After a failure the step and the typed code stay as they are, and the message appears under
    // the code field.
    if (!changed)
        co_return setError(messageCode(changed.error().code(), this));
    // The page serves as context for the message, so it goes out before the pop.
    showSnack(this,
              m_kind == Kind::email ? l10n::emailChangeSuccessMsg(this)
                                    : l10n::phoneChangeSuccessMsg(this),
              SnackType::success);
    // Without a navigator the change on the server still stands; the page just stays where it is.
    if (VornaNavigator *navigator = VornaNavigator::of(this)) {
        if (m_kind == Kind::email)
            navigator->pop(kEmailChangeRoute, *changed);
        else
            navigator->pop(kPhoneChangeRoute, *changed);
    }
}

void ContactChangePage::setError(QString error)
{
    // The one place that writes m_error; empty text means no error. It redraws at once, so callers
    // settle m_busy beforehand.
    m_error = std::move(error);
    showState();
}

void ContactChangePage::showState()
{
    // Derives the widgets' look from the fields alone, so it can be called again after any change
    // to them.
    const bool codeStep = m_step == Step::enterCode;
    m_valueStep->setVisible(!codeStep);
    m_codeStep->setVisible(codeStep);
    KitText *errorLine = codeStep ? m_codeError : m_valueError;
    // One error text serves two lines. Both are hidden first and only the current step's line is
    // filled, so a message cannot linger in the other step.
    m_valueError->setVisible(false);
    m_codeError->setVisible(false);
    errorLine->setText(m_error);
    errorLine->setVisible(!m_error.isEmpty());
    // The buttons are made without a label and get it here, which also renews it when the language
    // changes.
    m_send->setArgs({.label = l10n::sendCode(this), .busy = m_busy, .onPressed = [this] {
                         launch(sendCode());
                     }});
    m_confirm->setArgs({.label = l10n::confirm(this), .busy = m_busy, .onPressed = [this] {
                            launch(confirmCode());
                        }});
    // The sentence contains the entered value, so it is composed anew on each call instead of once
    // in readTexts.
    m_subtitle->setText(m_kind == Kind::email ? l10n::emailChangeVerifySub(this, value())
                                              : l10n::phoneChangeVerifySub(this, value()));
}

void ContactChangePage::readTexts()
{
    if (m_kind == Kind::email) {
        // The only use of the current address: an account without one gets the title for adding,
        // not for changing.
        m_appBar->setTitle(m_currentEmail.isEmpty() ? l10n::emailAddTitle(this)
                                                    : l10n::emailChangeTitle(this));
        m_valueLabel->setText(l10n::emailAddress(this));
        m_value->setHint(l10n::emailPh(this));
    } else {
        m_appBar->setTitle(l10n::phoneChangeTitle(this));
        m_valueLabel->setText(l10n::phoneChangeNewNumberLbl(this));
        m_value->setHint(l10n::phoneChangeNewNumberLbl(this));
    }
    m_value->setAccessibleName(m_valueLabel->text());
    // Both kinds share this title, also as the accessible name of the code field.
    m_codeTitle->setText(l10n::phoneChangeVerifyTitle(this));
    m_code->setAccessibleName(l10n::phoneChangeVerifyTitle(this));
    // Button labels, the subtitle and the error line are set there, so they follow the new
    // language too.
    showState();
}

void ContactChangePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
