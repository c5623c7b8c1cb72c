#include "full_name_card.h"

#include "profile_card_texts.h"

#include "features/auth/data/repository/me_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

FullNameCard::FullNameCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_title(new KitText({.style = profile_text::title}))
    , m_view(new QWidget)
    , m_name(new KitText({.style = profile_text::body}))
    , m_edit(new VornaTextButton({}, [this] { startEdit(); }))
    , m_editor(new QWidget)
    , m_field(new CusTextForm({.keyboardType = KeyboardType::name}))
    , m_errorText(new KitText({.style = profile_text::error}))
    , m_cancel(new CusButton({.outlined = true}))
    , m_save(new CusButton({}))
{
    auto *card = new VornaCard(VornaCard::Direction::column, 16);
    card->boxLayout()->setSpacing(10);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(card);
    card->addWidget(m_title);

    auto *viewRow = new QHBoxLayout(m_view);
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->addWidget(m_name, 1, Qt::AlignVCenter);
    viewRow->addWidget(m_edit, 0, Qt::AlignVCenter);
    card->addWidget(m_view);

    auto *editor = new QVBoxLayout(m_editor);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(8);
    editor->addWidget(m_field);
    editor->addWidget(m_errorText);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    editor->addLayout(buttons);
    card->addWidget(m_editor);

    m_field->setText(m_me.name);
    readTexts();
}

void FullNameCard::setMe(const MeResponseModel &me)
{
    m_me = me;
    showState();
}

void FullNameCard::startEdit()
{
    m_field->setText(m_me.name);
    m_editing = true;
    m_error.clear();
    showState();
    m_field->setFocus();
}

void FullNameCard::cancel()
{
    m_editing = false;
    showState();
}

void FullNameCard::save()
{
    const QString name = m_field->text().trimmed();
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
    const MeRepository repository;
    const Outcome<void> sent = co_await owner.attempt(repository.updateProfile(name));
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
    m_cancel->setArgs({.label = l10n::cancel(this),
                       .variant = CusButtonVariant::secondary,
                       .disabled = m_saving,
                       .onPressed = [this] { cancel(); }});
    m_save->setArgs({.label = l10n::adminRewardVideoSaveBtn(this),
                     .disabled = m_saving,
                     .busy = m_saving,
                     .onPressed = [this] { save(); }});
}

void FullNameCard::readTexts()
{
    m_title->setText(l10n::profNameLbl(this));
    m_edit->setLabel(l10n::adminDealerEditBtn(this));
    m_field->setHint(l10n::profNameLbl(this));
    m_field->setAccessibleName(l10n::profNameLbl(this));
    showState();
}

void FullNameCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
