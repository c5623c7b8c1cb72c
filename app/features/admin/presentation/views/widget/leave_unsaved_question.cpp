/*
 * Puts a yes/no question in a bottom sheet and turns its outcome into a plain bool for the
 * awaiting caller.
 */
#include "leave_unsaved_question.h"

#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

namespace vorna {

QCoro::Task<bool> askLeaveUnsaved(QWidget *context)
{
    // The sheet carries the answer: the yes button closes it with true, and that value becomes the
    // result awaited below.
    VornaSheetBuilder builder = [context](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .yesText = l10n::adminLeaveUnsavedYes(context),
                                             .noText = l10n::adminLeaveUnsavedNo(context),
                                             .title = l10n::adminLeaveUnsavedTitle(context),
                                             .message = l10n::adminLeaveUnsavedBody(context)},
                                            &sheet);
    };
    QCoro::Task<std::optional<bool>> asking =
        showVornaSheet<bool>(context, builder, {.backgroundColor = ColorRole::transparent});
    // A sheet that ends without a value counts as no, so the caller stays on its page and loses
    // nothing.
    const std::optional<bool> yes = co_await std::move(asking);
    co_return yes.value_or(false);
}

}  // namespace vorna
