/*
 * Finds the text for a server error code by binary search in a compile-time table, whose rows pair
 * a code with the AppLocalizations method that gives its text.
 */
#include "core/network/message_code.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <algorithm>
#include <string_view>

namespace vorna {

namespace {

struct MessageCodeRow
{
    std::u16string_view code;
    QString (AppLocalizations::*text)() const;
};

constexpr MessageCodeRow messageCodeRows[] = {
#include "core/network/message_code_rows.inc"
};

// lower_bound needs this order; a misplaced row stops the build.
static_assert(std::ranges::is_sorted(messageCodeRows, {}, &MessageCodeRow::code));

}  // namespace

QString messageCode(QStringView code, const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    const std::u16string_view wanted(code.utf16(), size_t(code.size()));
    const auto *row = std::ranges::lower_bound(messageCodeRows, wanted, {}, &MessageCodeRow::code);
    // lower_bound gives the first row not below the code, so equality is still to be tested.
    if (localizations && row != std::end(messageCodeRows) && row->code == wanted)
        return (localizations->*row->text)();
    return l10n::somethingWentWrong(context);  // fails like any key function without a scope
}

}  // namespace vorna
