/*
 * Edits the account's name and shows its phone number, which is changed on a separate page. A save
 * runs from save() to sendName(), which sends a changed name, shows the saved state for a moment
 * and closes the sheet with a copy of the document holding the new name and the current m_phone.
 * setState() writes m_state and derives the button and the failure line from it; readTexts() goes
 * through it again, so a language change keeps the state.
 */
#include "edit_profile_bottom_sheet.h"

#include "core/theme/kit_metrics.h"

#include "profile_card_texts.h"

#include "features/auth/api/me_repository.h"
#include "features/profile/api/profile_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Time the saved label stays in view before the sheet closes.
constexpr std::chrono::milliseconds kEditSheetCloseDelay{500};

}  // namespace

// m_phone is copied from the member m_me, which is declared before it and so already filled; the
// parameter me has been moved from by then.
EditProfileBottomSheet::EditProfileBottomSheet(MeResponseModel me,
                                               QPointer<VornaNavigator> navigator, QWidget *parent)
    : VornaSheetBody({.margins = {Spacing::s20, Spacing::s4, Spacing::s20, Spacing::s20},
                      .spacing = Spacing::s10,
                      .actionsGap = Spacing::s10 + 6,
                      .actionsSpacing = Spacing::s10},
                     parent)
    , m_me(std::move(me))
    , m_navigator(std::move(navigator))
    , m_phone(m_me.phone)
    , m_title(new KitText(
          {.style = [](const VornaTheme &theme) { return lgSemibold(theme.textPrimary); }}))
    , m_nameLabel(new SectionLabel)
    , m_name(new CusTextForm({.keyboardType = KeyboardType::name,
                              .onChanged =
                                  [this](const QString &) {
                                      // Typing after a failure takes the failure line away and
                                      // turns the retry label back into the save label.
                                      if (m_state == SaveState::failed)
                                          setState(SaveState::idle);
                                  },
                              .textColor = ColorRole::textPrimary}))
    , m_phoneLabel(new SectionLabel)
    , m_phoneText(new KitText({.style = profile_text::body}))
    , m_changePhone(new VornaTextButton(QString(), [this] { launch(changePhone()); }))
    , m_note(new KitText({.style = profile_text::muted}))
    , m_save(new CusButton({}))
    , m_failure(new KitText({.style = profile_text::error}))
{
    QVBoxLayout *column = this->column();
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_nameLabel);
    column->addWidget(m_name);
    column->addWidget(m_phoneLabel);
    auto *phoneRow = new QHBoxLayout;
    phoneRow->addWidget(m_phoneText, 1);
    phoneRow->addWidget(m_changePhone);
    column->addLayout(phoneRow);
    column->addWidget(m_note);
    actions()->addWidget(m_save);
    actions()->addWidget(m_failure);
    m_name->setText(m_me.name);
    // Comes last because it ends in setState(), which needs the button and the failure line and
    // gives the button its first label and handler.
    readTexts();
}

void EditProfileBottomSheet::save()
{
    const QString name = m_name->text().trimmed();
    // A name of spaces trims to an empty one and goes straight to failed, with no request sent.
    if (name.isEmpty())
        return setState(SaveState::failed);
    setState(SaveState::saving);
    launch(sendName(name));
}

QCoro::Task<void> EditProfileBottomSheet::sendName(QString name)
{
    const Owner owner(this);
    // An unchanged name skips the request but still passes through saved, so a sheet opened just
    // for the phone closes with the new number.
    if (name != m_me.name) {
        const MeRepository repository = MeRepository().ownedBy(owner);
        const Outcome<void> sent = co_await owner.attempt(repository.updateProfile(name));
        if (!sent)
            co_return setState(SaveState::failed);
    }
    setState(SaveState::saved);
    co_await owner.call(Clock::current().sleep(kEditSheetCloseDelay));
    // Built after the delay, so m_phone is read as late as possible; the name is the one save()
    // took, not what the field holds by now.
    const MeResponseModel updated = m_me.copyWith({.phone = m_phone, .name = name});
    VornaSheet::pop(this, updated);
}

QCoro::Task<void> EditProfileBottomSheet::changePhone()
{
    const Owner owner(this);
    VornaNavigator *navigator = m_navigator.data();
    if (!navigator)
        co_return;
    // The sheet lies over the window's pages: it steps aside while the change page is open.
    VornaSheet *sheet = VornaSheet::enclosing(this);
    if (sheet)
        sheet->hide();
    const std::optional<QString> phone = co_await owner.call(navigator->push(kPhoneChangeRoute));
    if (sheet)
        sheet->show();
    // The sheet is back before this test, so it also returns when the page closed without a
    // number, which leaves m_phone alone.
    if (!phone)
        co_return;
    // m_me keeps the old number; the new one joins the document in sendName().
    m_phone = *phone;
    m_phoneText->setText(m_phone);
}

void EditProfileBottomSheet::setState(SaveState state)
{
    m_state = state;
    QString label;
    switch (state) {
    case SaveState::idle:
        label = l10n::profSaveBtn(this);
        break;
    case SaveState::saving:
        label = l10n::saving(this);
        break;
    case SaveState::saved:
        label = l10n::trackAdminDone(this);
        break;
    case SaveState::failed:
        label = l10n::profRetry(this);
        break;
    }
    m_save->setArgs(
        {.label = label, .busy = state == SaveState::saving, .onPressed = [this] { save(); }});
    m_failure->setText(l10n::profSaveErr(this));
    m_failure->setVisible(state == SaveState::failed);
}

void EditProfileBottomSheet::readTexts()
{
    m_title->setText(l10n::profEditBtn(this));
    m_nameLabel->setText(l10n::profNameLbl(this));
    m_name->setHint(l10n::profNameLbl(this));
    m_name->setAccessibleName(l10n::profNameLbl(this));
    m_phoneLabel->setText(l10n::customerPhoneLbl(this));
    m_phoneText->setText(m_phone);
    m_changePhone->setLabel(l10n::nocReplaceBtn(this));
    m_note->setText(l10n::profPhoneNote(this));
    // Repeats the current state to translate the button and the failure line.
    setState(m_state);
}

void EditProfileBottomSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

}  // namespace vorna
