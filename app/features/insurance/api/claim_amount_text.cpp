/*
 * Gives an amount its words: 0 and negatives read as not stated, 1 is formatted.
 */
#include "claim_amount_text.h"

#include "core/format/format_to_locale.h"
#include "l10n/l10n.h"

namespace vorna {

QString claimAmountText(const QWidget *context, qint64 amount)
{
    return amount < 1 ? l10n::claimAmountNotStated(context) : npr(context, double(amount));
}

}  // namespace vorna
