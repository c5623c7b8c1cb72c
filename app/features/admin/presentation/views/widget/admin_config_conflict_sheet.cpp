/*
 * Asks, for each conflicting field, which of two values should stay, and collects the answers as
 * one bool per conflict. The conflicts, the answers and the chips run in step by index, with two
 * chips to a conflict. A press on a chip goes through choose, which updates the answer and both
 * chips. The save button hands the answers to the sheet as its result, while cancel closes it
 * without one.
 */
#include "admin_config_conflict_sheet.h"

#include "features/admin/presentation/views/admin_config_texts.h"

#include "core/frame/flow_row.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

// The empty check comes first, so an empty maintenance value reads as blank and not as "no". For a
// maintenance field that is not empty, "true" reads as yes and any other text as no.
QString conflictValueText(const QWidget *context, const AdminConfigConflict &conflict,
                          const QString &value)
{
    if (value.isEmpty())
        return l10n::adminConfigConflictBlank(context);
    if (conflict.field.kind == AdminConfigField::Kind::maintenance)
        return value == u"true" ? l10n::yes(context) : l10n::no(context);
    return value;
}

}  // namespace

// The answers are sized from the member because the parameter has been moved from by then. This
// relies on m_conflicts being declared before m_keepMine, as members are initialised in
// declaration order.
AdminConfigConflictSheet::AdminConfigConflictSheet(std::vector<AdminConfigConflict> conflicts,
                                                   VornaSheet &sheet)
    : VornaSheetBody({}, &sheet)
    , m_conflicts(std::move(conflicts))
    , m_keepMine(m_conflicts.size(), true)
{
    column()->addWidget(
        new KitText({.key = &l10n::adminConfigConflictTitle,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.key = &l10n::adminConfigConflictHint,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    for (int i = 0; i < int(m_conflicts.size()); ++i) {
        const AdminConfigConflict &conflict = m_conflicts[i];
        // The label's function keeps its own copy of the field, independent of the loop's
        // reference.
        column()->addWidget(new KitText(
            {.key = [field = conflict.field](const QWidget *c) {
                 return adminConfigFieldLabel(c, field);
             },
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
        auto *choices = new FlowRow(Spacing::s8);
        // The chip's own bool is ignored: pressing the chip that is already chosen chooses it
        // again, so a conflict cannot end up without an answer.
        auto *mine = new CusFilterChip(
            l10n::adminConfigConflictMine(this, conflictValueText(this, conflict, conflict.mine)),
            true, [this, i](bool) { choose(i, true); });
        auto *theirs = new CusFilterChip(
            l10n::adminConfigConflictTheirs(this,
                                            conflictValueText(this, conflict, conflict.theirs)),
            false, [this, i](bool) { choose(i, false); });
        choices->add(mine);
        choices->add(theirs);
        // mineChip and theirsChip depend on this order: conflict 1 has its chips at positions 2
        // and 3.
        m_chips.push_back(mine);
        m_chips.push_back(theirs);
        column()->addWidget(choices);
    }
    column()->addStretch(1);
    // The answers are read when the button is pressed, so the sheet returns the latest choices and
    // not those from construction.
    actions()->addWidget(new CusButton(
        {.labelKey = &l10n::adminRewardVideoSaveBtn,
         .onPressed = [this, &sheet] { sheet.closeSheet(m_keepMine); }}));
    actions()->addWidget(new CusButton({.labelKey = &l10n::cancel,
                                        .variant = CusButtonVariant::secondary,
                                        .onPressed = [&sheet] { sheet.closeSheet(); }}));
}

void AdminConfigConflictSheet::choose(int i, bool mine)
{
    // One answer sets both chips to opposite values, which keeps the pair exclusive.
    m_keepMine[i] = mine;
    mineChip(i)->setValue(mine);
    theirsChip(i)->setValue(!mine);
}

}  // namespace vorna
