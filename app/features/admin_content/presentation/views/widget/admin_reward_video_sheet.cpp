/*
 * Builds the form of one reward video and runs its save or delete through the two functions passed
 * to the constructor. The inputs hold what is typed and m_roles the chosen roles; draft() gathers
 * them for submit(). submit() checks the draft before it writes, while removeVideo() first asks
 * for a confirmation. Both hold the sheet busy during the write, show a failure through
 * showError() and close the sheet only after success.
 */
#include "admin_reward_video_sheet.h"

#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"
#include "features/admin_content/presentation/views/admin_content_texts.h"

#include "admin_content_form.h"

#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Surrounding spaces are ignored, so " 45 " gives 45. Empty text, "1.5", "12a" and a number too
// large for qint64 all give 0; a negative number passes through as it is.
qint64 videoWholeNumber(const QString &text)
{
    bool whole = false;
    const qint64 value = text.trimmed().toLongLong(&whole);
    return whole ? value : 0;
}

}  // namespace

// Whether m_video is set decides the heading, the Delete button and the starting values. All
// widgets are created first and filled afterwards.
AdminRewardVideoSheet::AdminRewardVideoSheet(std::optional<AdminRewardVideoModel> video,
                                             Save save, Remove remove, VornaSheet &sheet)
    : VornaSheetBody({}, &sheet)
    , m_sheet(sheet)
    , m_video(std::move(video))
    , m_saveWrite(std::move(save))
    , m_removeWrite(std::move(remove))
{
    // Shared by all six inputs, so an edit in one of them removes the error line and the mark,
    // even when the mark is on another field.
    const auto clearError = [this](const QString &) { showError(QString()); };
    QVBoxLayout *column = this->column();
    column->addWidget(new KitText(
        {.key = m_video ? TextKey(&l10n::adminRewardVideoEditTitle)
                        : TextKey(&l10n::adminRewardVideoNewTitle),
         .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    m_title = adminContentField(&l10n::adminRewardVideoTitleLbl, KeyboardType::text, 1, clearError);
    m_titleNe = adminContentField(&l10n::adminRewardVideoTitleNeLbl, KeyboardType::text, 1,
                                  clearError);
    m_url = adminContentField(&l10n::adminRewardVideoUrlLbl, KeyboardType::text, 1, clearError);
    m_urlNe = adminContentField(&l10n::adminRewardVideoUrlNeLbl, KeyboardType::text, 1, clearError);
    for (CusTextForm *field : {m_title, m_titleNe, m_url, m_urlNe})
        column->addWidget(field);
    auto *numbers = new QHBoxLayout;
    numbers->setSpacing(Spacing::s12);
    m_duration = adminContentField(&l10n::adminRewardVideoDurationLbl, KeyboardType::number, 1,
                                   clearError);
    m_points = adminContentField(&l10n::adminRewardVideoPointsLbl, KeyboardType::number, 1,
                                 clearError);
    numbers->addWidget(m_duration, 1);
    numbers->addWidget(m_points, 1);
    column->addLayout(numbers);
    column->addWidget(
        new KitText({.key = &l10n::adminRewardVideoDurationHint,
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    column->addWidget(
        new KitText({.key = &l10n::adminRewardVideoRolesLbl,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}}));
    auto *chips = new FlowRow(Spacing::s8);
    for (const QString &role : adminRewardVideoRoles()) {
        // Removing the role before appending it keeps it from being listed twice. m_roles
        // therefore follows the order of choosing: with customer and delivery chosen, turning
        // customer off and on again gives delivery, customer.
        auto *chip = new CusFilterChip(QString(), false, [this, role](bool selected) {
            m_roles.removeAll(role);
            if (selected)
                m_roles.append(role);
            // Chip i stands for role i of adminRewardVideoRoles(), so m_chips must be filled in
            // that order. The chips are set from m_roles, which is the state that draft() hands
            // on.
            for (std::size_t i = 0; i < m_chips.size(); ++i)
                m_chips[i]->setValue(m_roles.contains(adminRewardVideoRoles().at(qsizetype(i))));
        });
        followLanguage(chip, [chip, role] { chip->setLabel(adminRewardVideoRoleLabel(chip, role)); });
        chips->add(chip);
        m_chips.push_back(chip);
    }
    column->addWidget(chips);
    auto *activeRow = new QHBoxLayout;
    activeRow->addWidget(new KitText({.key = &l10n::adminRewardVideoActiveLbl}), 1);
    m_active = new CusAdaptiveSwitch(true, {});
    // The visible label is a separate text, so the switch needs its own accessible name, read
    // again when the language changes.
    followLanguage(m_active, [active = m_active] {
        active->setAccessibleName(l10n::adminRewardVideoActiveLbl(active));
    });
    activeRow->addWidget(m_active);
    column->addLayout(activeRow);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->hide();
    column->addWidget(m_error);

    // Save above Delete, each the footer's width: side by side they do not fit a phone's
    // width at a large text.
    m_save = new CusButton(
        {.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] { launch(submit()); }});
    actions()->addWidget(m_save);
    // Only an existing video can be deleted. For a new one m_delete stays null, which setBusy()
    // has to allow for.
    if (m_video) {
        m_delete = new CusButton({.labelKey = &l10n::adminRewardVideoDeleteBtn,
                                  .outlined = true,
                                  .onPressed = [this] { launch(removeVideo()); },
                                  .color = ColorRole::danger});
        actions()->addWidget(m_delete);
    }

    // A new video starts at 20 points, seen by everyone and active.
    if (m_video) {
        // The values go in after every widget exists, because the inputs' change callback reaches
        // the other fields and m_error.
        m_title->setText(m_video->title);
        m_titleNe->setText(m_video->titleNe);
        m_url->setText(m_video->youtubeUrl);
        m_urlNe->setText(m_video->youtubeUrlNe);
        m_duration->setText(QString::number(m_video->durationSeconds));
        m_points->setText(QString::number(m_video->points));
        // The list is taken whole: a role that has no chip stays in m_roles and goes back out with
        // the draft.
        m_roles = m_video->targetRoles;
        m_active->setValue(m_video->active);
        for (std::size_t i = 0; i < m_chips.size(); ++i)
            m_chips[i]->setValue(m_roles.contains(adminRewardVideoRoles().at(qsizetype(i))));
    } else {
        m_points->setText(QStringLiteral("20"));
    }
    showError(QString());
}

// Reads the widgets afresh at each call. The texts are trimmed, and a duration or points text that
// is no whole number arrives as 0, so the check in submit() works on numbers.
AdminRewardVideoDraft AdminRewardVideoSheet::draft() const
{
    return AdminRewardVideoDraft{.title = m_title->text().trimmed(),
                                 .titleNe = m_titleNe->text().trimmed(),
                                 .youtubeUrl = m_url->text().trimmed(),
                                 .youtubeUrlNe = m_urlNe->text().trimmed(),
                                 .durationSeconds = videoWholeNumber(m_duration->text()),
                                 .points = videoWholeNumber(m_points->text()),
                                 .targetRoles = m_roles,
                                 .active = m_active->value()};
}

// Takes a message code, not a text; an empty code clears the error.
void AdminRewardVideoSheet::showError(const QString &code)
{
    // Old marks go first, so at most one field is marked at a time. The Nepali title is left out
    // because no code marks it.
    for (CusTextForm *field : {m_title, m_url, m_urlNe, m_duration, m_points})
        field->setMarkedInvalid(false);
    if (code.isEmpty()) {
        m_error->hide();
        return;
    }
    if (code == QLatin1String("rewardVideoTitleRequired"))
        m_title->setMarkedInvalid(true);
    else if (code == QLatin1String("rewardVideoUrlInvalid"))
        m_url->setMarkedInvalid(true);
    else if (code == QLatin1String("rewardVideoUrlNeInvalid"))
        m_urlNe->setMarkedInvalid(true);
    else if (code == QLatin1String("rewardVideoDurationInvalid"))
        m_duration->setMarkedInvalid(true);
    else if (code == QLatin1String("rewardVideoPointsInvalid"))
        m_points->setMarkedInvalid(true);
    // A code that belongs to no field, as a failed write may give, still shows its message here
    // without a mark.
    m_error->setText(messageCode(code, this));
    m_error->show();
}

// The arguments are copied, changed in one place and set back whole, which keeps each button's
// label and action. Save's busy flag doubles as the guard that submit() reads; Delete is only
// disabled.
void AdminRewardVideoSheet::setBusy(bool busy)
{
    CusButton::Args save = m_save->args();
    save.busy = busy;
    m_save->setArgs(std::move(save));
    if (m_delete) {
        CusButton::Args remove = m_delete->args();
        remove.disabled = busy;
        m_delete->setArgs(std::move(remove));
    }
}

QCoro::Task<void> AdminRewardVideoSheet::submit()
{
    const Owner owner(this);
    // A second press during a write ends here. Nothing is awaited between this check and
    // setBusy(true), so two presses cannot both get past it.
    if (m_save->args().busy)
        co_return;
    AdminRewardVideoDraft draft = this->draft();
    // A refused draft never reaches m_saveWrite; the code of the refusal picks the field to mark.
    if (const std::optional<QString> refusal = adminRewardVideoRefusal(draft)) {
        showError(*refusal);
        co_return;
    }
    showError(QString());
    setBusy(true);
    QCoro::Task<WriteResult<bool>> saving = m_saveWrite(std::move(draft));
    const WriteResult<bool> result = co_await owner.call(std::move(saving));
    // Released before the result is looked at, so every way out below leaves the buttons usable
    // again.
    setBusy(false);
    // A write that ended as busy is no failure to report: the sheet stays open without a message.
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written()) {
        showError(result.code());
        co_return;
    }
    m_sheet.closeSheet(true);
}

QCoro::Task<void> AdminRewardVideoSheet::removeVideo()
{
    const Owner owner(this);
    // The sheet passed in is the confirmation, not m_sheet. Closing it with true is the yes that
    // the await below receives; the reward video sheet stays open underneath.
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet(
            {.onYes = [&sheet] { sheet.closeSheet(true); },
             .yesText = l10n::adminRewardVideoDeleteBtn(this),
             .noText = l10n::cancel(this),
             .title = l10n::adminRewardVideoDeleteConfirmTitle(this),
             .message = l10n::adminRewardVideoDeleteConfirmBody(this),
             .danger = true,
             .icon = VornaIcon{QStringLiteral("delete_outline")}},
            &sheet);
    };
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    QCoro::Task<std::optional<bool>> asking = showVornaSheet<bool>(this, builder, options);
    const std::optional<bool> yes = co_await owner.call(std::move(asking));
    // A question dismissed without an answer has no value and counts as no. m_sheet may also have
    // closed while the question was open, so this is checked before anything is deleted.
    if (!yes.value_or(false) || m_sheet.isClosed())
        co_return;
    showError(QString());
    // Busy starts only after the yes, so a no leaves both buttons as they were.
    setBusy(true);
    QCoro::Task<WriteResult<bool>> removing = m_removeWrite();
    const WriteResult<bool> result = co_await owner.call(std::move(removing));
    setBusy(false);
    // As in submit(), a busy end is silent and other failures show their code; in both cases the
    // sheet stays open.
    if (!result.written()) {
        if (result.end != WriteEnd::busy)
            showError(result.code());
        co_return;
    }
    m_sheet.closeSheet(true);
}

}  // namespace vorna
