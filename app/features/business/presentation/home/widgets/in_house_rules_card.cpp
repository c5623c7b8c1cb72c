/*
 * Switches one card between a read view and an editor, driven by m_editing and m_status. Every
 * change of state sets these fields first and then calls sync(), which brings visibility, enabled
 * states and labels in line with them. Editing starts from a copy of m_rules, and save() hands the
 * typed text to m_onSave. Only show() writes m_rules, so after a successful save the read view
 * changes once the owner passes the new rules in.
 */
#include "in_house_rules_card.h"

#include "home_card_surface.h"

#include "core/bloc/owner.h"
#include "core/frame/fit_row.h"
#include "core/frame/vorna_text_button.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

InHouseRulesCard::InHouseRulesCard(Save onSave, RefusalCue refusalCue, QWidget *parent)
    : QWidget(parent)
    , m_onSave(std::move(onSave))
    , m_refusalCue(std::move(refusalCue))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return smSemibold(t.textSecondary); },
                           .letterSpacing = 0.6}))
    , m_edit(new VornaTextButton(QString(), [this] { startEditing(); }))
    , m_text(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textPrimary); }}))
    , m_editorBox(new QWidget)
    , m_editor(new CusTextForm({.keyboardType = KeyboardType::multiline,
                                .maxLines = 6,
                                .textColor = ColorRole::textPrimary}))
    , m_cancel(new CusButton({.variant = CusButtonVariant::secondary, .onPressed = [this] {
        // A running save still has to report its result to this editor; closing it now would also
        // reset the status and let a second save start beside the first.
        if (m_status == SaveStatus::saving)
            return;
        // The typed text is not cleared here, but it is lost all the same: startEditing()
        // overwrites it with m_rules.
        m_editing = false;
        m_status = SaveStatus::idle;
        sync();
    }}))
    , m_save(new CusButton({.onPressed = [this] { launch(save()); }}))
    , m_statusBar(new SaveStatusBar({}, this))
{
    auto *surface = new HomeCardSurface({}, this);
    auto *column = new QVBoxLayout(surface);
    const int padding = homeCardPadding(parent);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(8);
    // The edit link goes under the title where a word of the title beside it would be cut.
    column->addWidget(new FitRow({.lead = m_title, .trail = m_edit, .whole = {m_title}}));
    // The rules text opens the editor too.
    auto *textTap = new KitPressable([this] { startEditing(); }, surface);
    auto *textColumn = new QVBoxLayout(textTap);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->addWidget(m_text);
    column->addWidget(textTap);
    auto *editor = new QVBoxLayout(m_editorBox);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(8);
    editor->addWidget(m_editor);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    editor->addLayout(buttons);
    editor->addWidget(m_statusBar);
    column->addWidget(m_editorBox);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    // Has to be set before the first sync(), which uses the pointer without a check.
    m_textTap = textTap;
    sync();
}

// Leaves the editor's content alone, so rules arriving during an edit do not replace what is being
// typed; they appear in the read view after it closes.
void InHouseRulesCard::show(const QString &rules)
{
    m_rules = rules;
    sync();
}

void InHouseRulesCard::startEditing()
{
    // A second call during an edit must not refill the field, or the typed text would be lost.
    if (m_editing)
        return;
    m_editor->setText(m_rules);
    m_editing = true;
    m_status = SaveStatus::idle;
    sync();
    // Comes after sync(), because the field sits in a box that stays hidden until then.
    m_editor->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> InHouseRulesCard::save()
{
    const Owner owner(this);
    // Save and Retry both end up here, so this check keeps it to one running save at a time.
    if (!m_onSave || m_status == SaveStatus::saving)
        co_return;
    m_status = SaveStatus::saving;
    sync();
    // The field is disabled by the sync() above, so the text sent stays the text on screen until
    // the answer comes. A retry reads the field afresh and sends any corrections made since the
    // failure.
    const bool saved = co_await owner.call(m_onSave(m_editor->text()));
    if (saved) {
        m_editing = false;
        m_status = SaveStatus::idle;
        sync();
        co_return;
    }
    if (m_refusalCue)
        co_await owner.call(m_refusalCue());
    // Set only after the cue has finished; until then the status is still saving and the editor
    // stays locked. m_editing remains true, which keeps the typed text in view.
    m_status = SaveStatus::failed;
    sync();
}

void InHouseRulesCard::sync()
{
    m_edit->setVisible(!m_editing);
    m_textTap->setVisible(!m_editing);
    m_editorBox->setVisible(m_editing);
    const bool busy = m_status == SaveStatus::saving;
    m_editor->setEnabled(!busy);
    m_statusBar->setArgs({.status = m_status, .onRetry = [this] { launch(save()); }});
    // What lies above needs no texts and is applied in any case; the labels wait for a later
    // sync(), such as the one on ParentChange.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::companyInHouseRules(this).toUpper());
    m_edit->setLabel(l10n::editLabel(this));
    m_text->setText(m_rules.isEmpty() ? l10n::noRulesSet(this) : m_rules);
    m_textTap->setAccessibleName(m_text->text());
    m_editor->setHint(l10n::enterCompanyInHouseRules(this));
    // The arguments are copied, changed and set back as a whole, so the variant and the onPressed
    // given in the constructor are kept.
    CusButton::Args cancel = m_cancel->args();
    cancel.label = l10n::cancel(this);
    cancel.disabled = busy;
    m_cancel->setArgs(std::move(cancel));
    CusButton::Args save = m_save->args();
    save.label = l10n::adminRewardVideoSaveBtn(this);
    save.disabled = busy;
    save.busy = busy;
    m_save->setArgs(std::move(save));
}

void InHouseRulesCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        sync();
    QWidget::changeEvent(event);
}

}  // namespace vorna
