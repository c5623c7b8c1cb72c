/*
 * Builds the choices for a new avatar and closes the sheet with the one tapped. Taps on the
 * samples, the gallery tile and the removal tile all end in choose, which pops the sheet with an
 * AvatarChoice holding either a sample number or an action. Nothing is picked or uploaded here;
 * that is left to whoever receives the answer.
 */
#include "avatar_picker_sheet.h"

#include "profile_avatar.h"

#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kSampleRadius = 30;

}  // namespace

AvatarPickerSheet::AvatarPickerSheet(bool hasAvatar, std::optional<qint64> selected,
                                     QWidget *parent)
    : KitWidget(parent)
    , m_title(new KitText(
          {.style = [](const VornaTheme &theme) { return lgSemibold(theme.textPrimary); }}))
    , m_samplesLabel(new SectionLabel)
    , m_gallery(new VornaGroupedTile(
          {.icon = {.name = QStringLiteral("photo_library")},
           .title = l10n::chooseFromGallery(parent),
           .onTap = [this] { choose({.action = AvatarChoice::Action::gallery}); },
           .isLast = !hasAvatar}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_samplesLabel);
    // The samples wrap onto another line where the window is narrower than all of them.
    auto *row = new FlowRow(8);
    // n is the sample's number from 1 to 5, while its place in m_samples is n - 1.
    for (int n = 1; n <= kSamples; ++n) {
        // n is captured by value, as the tap comes long after the loop has ended.
        auto *sample = new ProfileAvatar(kSampleRadius, [this, n] { choose({.sample = n}); });
        // An empty selected equals no number, so no sample is marked then.
        sample->setSelected(selected == n);
        // The avatar widget draws from an account, so an otherwise blank one carries the sample's
        // number to it.
        MeResponseModel picture;
        picture.avatarSampleId = n;
        sample->setMe(picture);
        row->add(sample);
        m_samples << sample;
    }
    column->addWidget(row);
    column->addWidget(m_gallery);
    if (hasAvatar) {
        m_remove = new VornaGroupedTile(
            {.icon = {.name = QStringLiteral("delete_outline")},
             .title = l10n::buildingPhotoRemove(parent),
             .onTap = [this] { choose({.action = AvatarChoice::Action::remove}); },
             .isLast = true});
        column->addWidget(m_remove);
    }
    column->addStretch(1);
    // Runs after the loop because it names the widgets in m_samples; called earlier, it would find
    // the list empty.
    readTexts();
}

void AvatarPickerSheet::choose(AvatarChoice choice)
{
    VornaSheet::pop(this, choice);
}

void AvatarPickerSheet::readTexts()
{
    m_title->setText(l10n::avatarPickerTitle(this));
    m_samplesLabel->setText(l10n::chooseASampleLabel(this));
    for (int n = 1; n <= m_samples.size(); ++n)
        m_samples[n - 1]->setAccessibleName(l10n::avatarSampleN(this, n));
}

void AvatarPickerSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
