/*
 * Runs the form for one content entry, from loading it to saving a draft, publishing it and
 * leaving the page. The first loaded state fills the form, and the version it was filled from is
 * kept as the base. That base serves twice: comparing the form with it tells whether there are
 * unsaved edits, and saveDraft hands it to the cubit so that a save made by someone else can be
 * noticed. Later state changes refresh the buttons and the status line but leave the typed text
 * alone. Publishing goes through saveDraft first when the form differs from the base.
 */
#include "admin_content_edit_page.h"

#include "features/admin_content/presentation/cubit/admin_content_cubits.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

AdminContentEditPage::AdminContentEditPage(AdminContentEntryRef entry,
                                           std::unique_ptr<AdminContentEntriesCubit> cubit,
                                           QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_cubit(std::move(cubit))
    , m_form(new QWidget)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminContentEditTitle), this);
    m_form->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    // Every edit ends in showButtons, which touches the warning, both buttons and the status line.
    // No field may be given a text before all of those exist, so filling waits until showState at
    // the end of the constructor.
    const auto edited = [this](const QString &) { showButtons(); };
    m_bodyEn = adminContentField(&l10n::adminContentBodyEnLbl, KeyboardType::multiline, 4, edited);
    m_bodyNe = adminContentField(&l10n::adminContentBodyNeLbl, KeyboardType::multiline, 4, edited);
    column->addWidget(m_bodyEn);
    column->addWidget(m_bodyNe);
    m_missingNe = new KitText({.key = &l10n::adminContentMissingNeWarning,
                               .style = TextLook{TextStyleName::xsRegular, ColorRole::danger}});
    column->addWidget(m_missingNe);
    // Adds the input fields that belong to the entry's type at this point of the column, below the
    // bodies and above the active switch. They report edits through the same callback, so they
    // count towards unsaved edits too.
    m_payload.build(m_entry.type, column, edited);
    auto *activeRow = new QHBoxLayout;
    activeRow->setSpacing(Spacing::s12);
    // Starts on, like m_baseActive, so the switch and its base agree before the entry has arrived.
    m_active = new CusAdaptiveSwitch(true, [this](bool) { showButtons(); });
    activeRow->addWidget(m_active);
    auto *activeLabel = new KitText({.key = &l10n::adminRewardVideoActiveLbl});
    activeRow->addWidget(activeLabel, 1);
    followLanguage(m_active, [active = m_active] {
        active->setAccessibleName(l10n::adminRewardVideoActiveLbl(active));
    });
    column->addLayout(activeRow);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::s12);
    m_save = new CusButton({.labelKey = &l10n::adminContentSaveDraftBtn,
                            .outlined = true,
                            .onPressed = [this] { launch(savePressed()); }});
    m_publish = new CusButton({.labelKey = &l10n::adminTierPublishBtn,
                               .onPressed = [this] { launch(publish()); },
                               .color = ColorRole::brandGold});
    buttons->addWidget(m_save, 1);
    buttons->addWidget(m_publish, 1);
    column->addLayout(buttons);
    m_status = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    column->addWidget(m_status);
    column->addStretch(1);

    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_form),
                                 .errorIcon = {QStringLiteral("error_outline")}});
    // Each return of the connection loads again. This does not cost the user any typed text,
    // because hydrate fills the form only once.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Going back is routed to leave, which asks about unsaved edits and then pops the page itself.
    VornaNavigator::guardBack(this, [this] { launch(leave()); });
    m_subscription = m_cubit->listen([this](const AdminContentEntriesState &) { showState(); });
    showState();
}

AdminContentEditPage::~AdminContentEditPage()
{
    // Dropped before the cubit closes, so that no last state change reaches showState while the
    // page is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// The entry is looked up only in a loaded state, and the form is visible only when it was found,
// so a loaded list without this entry shows no form either. Filling comes before showButtons, as
// the buttons depend on comparing the fields with the base.
void AdminContentEditPage::showState()
{
    using Status = AdminContentEntriesState::Status;
    const AdminContentEntriesState &state = m_cubit->state();
    const AdminContentEntryModel *entry =
        state.status == Status::loaded ? state.entry(m_entry.entryId) : nullptr;
    if (entry)
        hydrate(*entry);
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    m_form->setVisible(entry != nullptr);
    showButtons();
}

// Fills the form the first time only. States also arrive during saving, publishing and reloading,
// and filling again on those would overwrite what the user is typing.
void AdminContentEditPage::hydrate(const AdminContentEntryModel &entry)
{
    if (m_filled)
        return;
    m_filled = true;
    fill(entry.source(), entry.active);
}

// Puts a version into the form and makes it the base at the same moment, so the form counts as
// unedited afterwards. The base is set before the fields, because a field that reports its new
// text leads to showButtons, which compares against it. Without a version the fields become blank
// and a blank form counts as unchanged.
void AdminContentEditPage::fill(const std::optional<AdminContentVersionModel> &version,
                                bool active)
{
    m_base = version;
    m_baseActive = active;
    m_bodyEn->setText(version ? version->bodyEn : QString());
    m_bodyNe->setText(version ? version->bodyNe.value_or(QString()) : QString());
    for (const auto &[key, field] : m_payload.inputs)
        field->setText(version ? version->payloadText(key) : QString());
    m_active->setValue(active);
}

// Compares trimmed texts, as saveDraft sends them trimmed: with "Hello" as the base, "Hello " is
// no edit and "Hello!" is one. A missing m_bodyNe in the base equals an empty field. Before the
// first fill the answer is false, so a page that is still loading can be left without a question.
bool AdminContentEditPage::hasUnsavedEdits() const
{
    if (!m_filled)
        return false;
    const QString baseEn = m_base ? m_base->bodyEn : QString();
    const QString baseNe = m_base ? m_base->bodyNe.value_or(QString()) : QString();
    if (m_bodyEn->text().trimmed() != baseEn.trimmed()
        || m_bodyNe->text().trimmed() != baseNe.trimmed() || m_active->value() != m_baseActive)
        return true;
    for (const auto &[key, field] : m_payload.inputs) {
        const QString stored = m_base ? m_base->payloadText(key) : QString();
        if (field->text().trimmed() != stored.trimmed())
            return true;
    }
    return false;
}

// Works out both buttons, the warning and the status line from the cubit's state and the fields.
// It must run after anything that changes either of them, including a new base.
void AdminContentEditPage::showButtons()
{
    const AdminContentEntriesState &state = m_cubit->state();
    const AdminContentEntryModel *entry = state.entry(m_entry.entryId);
    const bool hasDraft = entry && entry->draftVersion;
    const bool writing = state.saving || state.publishing;
    m_missingNe->setVisible(m_bodyNe->text().trimmed().isEmpty());
    // The current arguments are copied, changed and set back, which keeps the label, the colour
    // and the press handler.
    CusButton::Args save = m_save->args();
    save.busy = state.saving;
    // The button whose write is running is busy, and the other one is disabled. While saving,
    // writing is true: save.disabled is true and not true, so false, and publish.disabled is true
    // and not false, so true. While publishing it is the other way round.
    save.disabled = writing && !state.saving;
    m_save->setArgs(std::move(save));
    // Nothing to publish: no draft and nothing typed to save as one.
    CusButton::Args publish = m_publish->args();
    publish.busy = state.publishing;
    publish.disabled = (writing && !state.publishing) || (!hasDraft && !hasUnsavedEdits());
    m_publish->setArgs(std::move(publish));
    // An entry that was not found reads like one that has never been published and has no draft.
    QString status = l10n::adminContentVersionLiveLbl(this) + u": "
        + (entry && entry->liveVersion ? l10n::adminContentVersionPublished(this)
                                       : l10n::adminContentVersionNoneYet(this));
    if (hasDraft)
        status += u" — " + l10n::adminContentVersionDraftWaiting(this);
    m_status->setText(status);
}

// Shows a yes or no sheet and waits for it. Only the yes button closes it with true; closing it in
// another way gives an empty or false answer, and both come back as false. The texts are taken by
// value because they must last while the coroutine is suspended.
QCoro::Task<bool> AdminContentEditPage::ask(QString title, QString body, QString yes, QString no)
{
    const Owner owner(this);
    VornaSheetBuilder builder = [title, body, yes, no](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .yesText = yes,
                                             .noText = no,
                                             .title = title,
                                             .message = body},
                                            &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    QCoro::Task<std::optional<bool>> showing = showVornaSheet<bool>(this, builder, options);
    const std::optional<bool> answer = co_await owner.call(std::move(showing));
    co_return answer.value_or(false);
}

// Drops the result of saveDraft, which has already told the user how it went; publish is the
// caller that needs it.
QCoro::Task<void> AdminContentEditPage::savePressed()
{
    const Owner owner(this);
    co_await owner.call(saveDraft());
}

QCoro::Task<bool> AdminContentEditPage::saveDraft()
{
    const Owner owner(this);
    const QString bodyEn = m_bodyEn->text().trimmed();
    // The text is trimmed first, so spaces alone count as empty. The save stops before anything is
    // sent and the field stays marked until a later attempt finds text in it. An empty m_bodyNe
    // does not stop the save; it only shows the warning.
    if (bodyEn.isEmpty()) {
        m_bodyEn->setMarkedInvalid(true);
        showSnack(this, l10n::adminContentErrBodyEn(this), SnackType::error);
        co_return false;
    }
    m_bodyEn->setMarkedInvalid(false);
    // One round is one attempt to save. Saved, busy, failed and taking the other version all leave
    // the loop; only keeping one's own text goes round again. The fields are read anew in each
    // round, so a repeated attempt sends what the form shows then.
    for (;;) {
        QString bodyEnText = m_bodyEn->text().trimmed();
        QString bodyNeText = m_bodyNe->text().trimmed();
        std::vector<std::pair<QString, QString>> edits = m_payload.texts();
        QCoro::Task<AdminContentSaveResult> saving =
            m_cubit->saveDraft(m_entry.entryId, m_base, m_active->value(), std::move(bodyEnText),
                               std::move(bodyNeText), std::move(edits));
        const AdminContentSaveResult result = co_await owner.call(std::move(saving));
        using Kind = AdminContentSaveResult::Kind;
        // Another write is running, so this one ends without a message; the buttons already show
        // that work is going on.
        if (result.kind == Kind::busy)
            co_return false;
        if (result.kind == Kind::failed) {
            showSnack(this, messageCode(result.code, this), SnackType::error);
            co_return false;
        }
        if (result.kind == Kind::saved) {
            // What was just stored becomes the new base, and the form counts as unedited again. If
            // the entry is not in the state, the old base stays. This has to happen before
            // showButtons, which would otherwise still see edits.
            m_base = m_cubit->state().entry(m_entry.entryId)
                         ? m_cubit->state().entry(m_entry.entryId)->source()
                         : m_base;
            m_baseActive = m_active->value();
            showButtons();
            showSnack(this, l10n::adminContentSavedMsg(this), SnackType::success);
            co_return true;
        }
        // Someone else saved: keep mine (save over theirs) or take theirs into the form.
        QCoro::Task<bool> asking =
            ask(l10n::adminContentConflictTitle(this), l10n::adminContentConflictBody(this),
                l10n::adminContentConflictMine(this), l10n::adminContentConflictTheirs(this));
        const bool mine = co_await owner.call(std::move(asking));
        if (!mine) {
            // Only a conflict gets this far, and its result must carry the other version in
            // theirs. Taking it replaces text, payload fields, switch and base together. The
            // answer is false because the user's own text was not saved, which also stops a
            // publish that was waiting for it.
            fill(result.theirs->source(), result.theirs->active);
            showButtons();
            co_return false;
        }
        // The next round saves on top of the other version. If the form was filled from version 3
        // and someone stored version 4, the base moves from 3 to 4 and the same typed text is sent
        // again. Yet another save in between can lead to the question a second time.
        m_base = result.theirs->source();
    }
}

// Has two ways to the same write: with unsaved edits one question covers saving and publishing,
// without them a plain confirmation is enough.
QCoro::Task<void> AdminContentEditPage::publish()
{
    const Owner owner(this);
    const AdminContentEntriesState &state = m_cubit->state();
    if (state.saving || state.publishing)
        co_return;
    if (hasUnsavedEdits()) {
        // Publish sends the stored draft: what the form shows is saved first.
        QCoro::Task<bool> asking =
            ask(l10n::adminContentSavePublishTitle(this), l10n::adminContentSavePublishBody(this),
                l10n::adminContentSavePublishBtn(this), l10n::cancel(this));
        const bool both = co_await owner.call(std::move(asking));
        if (!both)
            co_return;
        // False stands for an empty body, a running write, a failure or taking the other version.
        // In each case publishing stops, so a draft the user did not confirm is not made live.
        const bool saved = co_await owner.call(saveDraft());
        if (!saved)
            co_return;
    } else {
        const AdminContentEntryModel *entry = state.entry(m_entry.entryId);
        // The same condition that disables the button: without edits and without a draft there is
        // nothing to send.
        if (!entry || !entry->draftVersion)
            co_return;
        QCoro::Task<bool> asking = ask(l10n::adminContentPublishConfirmTitle(this),
                                       l10n::adminContentPublishConfirmBody(this),
                                       l10n::adminTierPublishBtn(this), l10n::cancel(this));
        const bool yes = co_await owner.call(std::move(asking));
        if (!yes)
            co_return;
    }
    const WriteResult<bool> result = co_await owner.call(m_cubit->publish(m_entry.entryId));
    // The check at the top is not enough on its own, since another write can start while the
    // question is open. The cubit then answers busy and the method ends quietly.
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written()) {
        showSnack(this, messageCode(result.code(), this), SnackType::error);
        co_return;
    }
    showSnack(this, l10n::adminContentPublishedMsg(this), SnackType::success);
}

// Pops at once when nothing was edited, otherwise only after a yes. Any other answer keeps the
// page and its text. Without a navigator above the page nothing happens.
QCoro::Task<void> AdminContentEditPage::leave()
{
    const Owner owner(this);
    if (hasUnsavedEdits()) {
        QCoro::Task<bool> asking =
            ask(l10n::adminLeaveUnsavedTitle(this), l10n::adminLeaveUnsavedBody(this),
                l10n::adminLeaveUnsavedYes(this), l10n::adminLeaveUnsavedNo(this));
        const bool go = co_await owner.call(std::move(asking));
        if (!go)
            co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop();
}

}  // namespace vorna
