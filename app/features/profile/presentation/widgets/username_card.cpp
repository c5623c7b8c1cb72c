/*
 * Shows the username and lets it be edited in place. Each change of the text is folded, checked
 * for form and, after a pause, sent to the server to see whether the name is free. Saving sends
 * the name, hands the updated record to m_onUpdated and shows a confirmation for a while. The
 * flags and m_check hold the whole state: methods change them first and then call showState, which
 * writes them to the widgets.
 */
#include "username_card.h"

#include "in_place_edit.h"
#include "profile_card_texts.h"
#include "username_field.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vorna {

namespace {

// The form compared, checked and sent: " Anna_1 " becomes "anna_1".
QString folded(const QString &text)
{
    return text.trimmed().toLower();
}

// Expects folded text, as capitals fail the pattern. Length is not checked here, apart from an
// empty name, which fails.
bool wellFormed(const QString &name)
{
    static const QRegularExpression format(QStringLiteral("^[a-z0-9_]+$"));
    return format.match(name).hasMatch();
}

}  // namespace

// m_flame is read from m_box, so m_box must stay declared before it in the class. The confirmation
// line is built before readTexts, whose showState already uses it.
UsernameCard::UsernameCard(MeResponseModel me, MeUpdated onUpdated, QWidget *parent)
    : QWidget(parent)
    , m_me(std::move(me))
    , m_onUpdated(std::move(onUpdated))
    , m_title(new KitText({.style = profile_text::title}))
    , m_view(new QWidget)
    , m_username(new KitText({.style = profile_text::body}))
    , m_edit(new VornaTextButton(QString(), [this] { startEdit(); }))
    , m_saved(new KitText(
          {.style = [](const VornaTheme &theme) { return smMedium(theme.primaryOnSurface); }}))
    , m_editor(new QWidget)
    , m_box(new UsernameField([this](const QString &text) { onChanged(text); }))
    , m_flame(m_box->flame())
    , m_error(new KitText({.style = profile_text::error}))
    , m_cancel(new CusButton({}))
    , m_save(new CusButton({}))
{
    QVBoxLayout *view = layOutInPlaceEdit(this, parts());
    // The confirmation: a check mark and its line.
    m_savedLine = new QWidget;
    auto *saved = new QHBoxLayout(m_savedLine);
    saved->setContentsMargins(0, 0, 0, 0);
    saved->setSpacing(6);
    saved->addWidget(
        new KitGlyph({.name = QStringLiteral("check_circle")}, 16, ColorRole::primaryOnSurface));
    saved->addWidget(m_saved, 1);
    view->addWidget(m_savedLine);

    m_box->setText(m_me.username);
    readTexts();
}

UsernameCard::~UsernameCard()
{
    // The timer's callback holds this card's pointer and would otherwise run after the card is
    // gone.
    cancelTimer();
}

QWidget *UsernameCard::field() const
{
    return m_box->edit();
}

void UsernameCard::setMe(const MeResponseModel &me)
{
    m_me = me;
    showState();
}

QString UsernameCard::errorText() const
{
    switch (m_check) {
    case CheckState::taken:
        return l10n::usernameTakenMsg(this);
    case CheckState::invalid:
        // Length picks the message: "ab" is too short, while "a-b" has three characters and so
        // gets the format message.
        return folded(m_box->text()).size() >= 3 ? l10n::usernameInvalidMsg(this)
                                                 : l10n::usernameShortMsg(this);
    default:
        return {};
    }
}

void UsernameCard::startEdit()
{
    m_box->setText(m_me.username);
    m_editing = true;
    // An answer still on its way from an earlier edit now carries an older number, and check drops
    // it.
    ++m_checkGeneration;
    m_check = CheckState::idle;
    showState();
    m_box->setFocus();
}

void UsernameCard::onChanged(const QString &text)
{
    const QString name = folded(text);
    // Each change restarts the pause, so a name is asked about only once typing rests for
    // kCheckDelay. The new number also outdates a request already sent.
    cancelTimer();
    ++m_checkGeneration;
    // The user's own name needs no check; the server could report it as taken.
    if (name == m_me.username) {
        m_check = CheckState::idle;
    } else if (name.size() >= 3 && wellFormed(name)) {
        m_check = CheckState::checking;
        m_timer = Clock::current().startTimer(kCheckDelay, [this, name] {
            // The timer has fired, so its id is forgotten before anything can try to cancel it.
            m_timer.reset();
            launch(check(name));
        });
    } else {
        m_check = CheckState::invalid;
    }
    showState();
}

QCoro::Task<void> UsernameCard::check(QString name)
{
    const Owner owner(this);
    // Remembered before the wait and compared after it. If "anna" is asked about under number 5
    // and the text becomes "anna1", the number is 6 and the answer for "anna" is ignored.
    const quint64 generation = m_checkGeneration;
    const MeRepository repository = MeRepository().ownedBy(owner);
    const Outcome<bool> available = co_await owner.attempt(repository.checkUsernameAvailable(name));
    if (generation != m_checkGeneration)
        co_return;
    // A failed check shows nothing: the save is the final test.
    if (!available)
        m_check = CheckState::idle;
    else
        m_check = *available ? CheckState::available : CheckState::taken;
    showState();
}

void UsernameCard::save()
{
    const QString name = folded(m_box->text());
    // An unchanged name closes the editor without a request.
    if (name == m_me.username) {
        m_editing = false;
        return showState();
    }
    // Only a known refusal stops the save; a check that is still running or has failed does not.
    if (m_check == CheckState::taken || m_check == CheckState::invalid)
        return;
    m_saving = true;
    showState();
    launch(send(name));
}

QCoro::Task<void> UsernameCard::send(QString name)
{
    const Owner owner(this);
    const MeRepository repository = MeRepository().ownedBy(owner);
    const Outcome<void> sent = co_await owner.attempt(repository.updateUsername(name));
    m_saving = false;
    if (!sent) {
        // Any failed save reads as taken until the text changes.
        m_check = CheckState::taken;
        co_return showState();
    }
    // Called while the editor is still open, so an owner that answers with setMe at once has the
    // new name in place before the view returns.
    if (m_onUpdated)
        m_onUpdated(m_me.copyWith({.username = name}));
    m_editing = false;
    m_justSaved = true;
    showState();
    co_await owner.call(hideSavedLater());
}

QCoro::Task<void> UsernameCard::hideSavedLater()
{
    const Owner owner(this);
    co_await owner.call(Clock::current().sleep(kSavedLineFor));
    m_justSaved = false;
    showState();
}

// Only leaves the editor; startEdit puts the stored name back the next time.
void UsernameCard::cancel()
{
    // The text, the check and a pending check stay.
    m_editing = false;
    showState();
}

void UsernameCard::cancelTimer()
{
    if (m_timer)
        Clock::current().cancelTimer(*m_timer);
    m_timer.reset();
}

// Derives every visible part from the state, so it can be called again at any time and must follow
// each change of a flag.
void UsernameCard::showState()
{
    m_username->setText(u'@' + m_me.username);
    m_view->setVisible(!m_editing);
    m_savedLine->setVisible(!m_editing && m_justSaved);
    m_editor->setVisible(m_editing);
    const QString error = errorText();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_box->setError(!error.isEmpty());
    m_box->setChecking(m_check == CheckState::checking);
    showInPlaceEditButtons(
        parts(), m_saving, error.isEmpty(), [this] { cancel(); }, [this] { save(); });
}

// Hands the card's widgets to the shared in-place edit helpers, for the layout once and for the
// buttons at each showState.
InPlaceEditParts UsernameCard::parts() const
{
    return {.title = m_title,
            .view = m_view,
            .value = m_username,
            .edit = m_edit,
            .editor = m_editor,
            .field = m_box,
            .error = m_error,
            .cancel = m_cancel,
            .save = m_save};
}

void UsernameCard::readTexts()
{
    m_title->setText(l10n::usernameTitle(this));
    m_edit->setLabel(l10n::adminDealerEditBtn(this));
    m_saved->setText(l10n::usernameSavedMsg(this));
    m_box->edit()->setAccessibleName(l10n::usernameTitle(this));
    // The error line is translated too, and showState writes it anew.
    showState();
}

void UsernameCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
