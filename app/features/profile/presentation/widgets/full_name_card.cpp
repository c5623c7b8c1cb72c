/*
 * Shows the account's name and swaps it for an editor when Edit is pressed. m_editing, m_saving
 * and m_error hold the state, and each method that changes them calls showState() to bring the
 * widgets in line. A successful save hands an updated copy to m_onUpdated and leaves m_me alone,
 * so the card shows the new name once setMe() brings it back.
 */
#include "full_name_card.h"

#include "in_place_edit.h"
#include "profile_card_texts.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>

namespace vorna {

FullNameCard::FullNameCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_title(new KitText({.style = profile_text::title}))
    , m_view(new QWidget)
    , m_name(new KitText({.style = profile_text::body}))
    , m_edit(new VornaTextButton(QString(), [this] { startEdit(); }))
    , m_editor(new QWidget)
    , m_field(new CusTextForm(
          {.keyboardType = KeyboardType::name, .textColor = ColorRole::textPrimary}))
    , m_errorText(new KitText({.style = profile_text::error}))
    , m_cancel(new CusButton({.outlined = true}))
    , m_save(new CusButton({}))
{
    layOutInPlaceEdit(this, parts());
    m_field->setText(m_me.name);
    readTexts();
}

// Leaves the field and m_editing as they are, so a document arriving during an edit does not wipe
// the typed text.
void FullNameCard::setMe(const MeResponseModel &me)
{
    m_me = me;
    showState();
}

void FullNameCard::startEdit()
{
    // Drops whatever an earlier, cancelled edit left in the field.
    m_field->setText(m_me.name);
    m_editing = true;
    m_error.clear();
    showState();
    m_field->setFocus();
}

// m_error may stay set: its line is in the hidden editor, and startEdit() clears it.
void FullNameCard::cancel()
{
    m_editing = false;
    showState();
}

void FullNameCard::save()
{
    const QString name = m_field->text().trimmed();
    // A blank name keeps the editor open with a message and sends nothing.
    if (name.isEmpty()) {
        m_error = l10n::nameShortMsg(this);
        showState();
        return;
    }
    m_saving = true;
    m_error.clear();
    showState();
    launch(sendName(name));
}

QCoro::Task<void> FullNameCard::sendName(QString name)
{
    const Owner owner(this);
    const MeRepository repository = MeRepository().ownedBy(owner);
    const Outcome<void> sent = co_await owner.attempt(repository.updateProfile(name));
    // Reset before the outcome is read, so the buttons come back after a failure too; the editor
    // then stays open with the typed name.
    m_saving = false;
    if (!sent) {
        m_error = l10n::profSaveErr(this);
        co_return showState();
    }
    m_editing = false;
    showState();
    if (m_onUpdated)
        m_onUpdated(m_me.copyWith({.name = name}));
}

void FullNameCard::showState()
{
    m_name->setText(m_me.name.isEmpty() ? QStringLiteral("—") : m_me.name);
    m_view->setVisible(!m_editing);
    m_editor->setVisible(m_editing);
    m_errorText->setText(m_error);
    m_errorText->setVisible(!m_error.isEmpty());
    showInPlaceEditButtons(
        parts(), m_saving, true, [this] { cancel(); }, [this] { save(); });
}

InPlaceEditParts FullNameCard::parts() const
{
    return {.title = m_title,
            .view = m_view,
            .value = m_name,
            .edit = m_edit,
            .editor = m_editor,
            .field = m_field,
            .error = m_errorText,
            .cancel = m_cancel,
            .save = m_save};
}

void FullNameCard::readTexts()
{
    m_title->setText(l10n::profNameLbl(this));
    m_edit->setLabel(l10n::adminDealerEditBtn(this));
    m_field->setHint(l10n::profNameLbl(this));
    m_field->setAccessibleName(l10n::profNameLbl(this));
    // Also translates Cancel and Save, which get their labels in showInPlaceEditButtons().
    showState();
}

void FullNameCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
