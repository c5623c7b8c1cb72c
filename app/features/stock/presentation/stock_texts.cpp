/*
 * Turns stock movements and brand balances into display text, taking labels from l10n and a
 * tracked brand's name from the balance itself.
 */
#include "stock_texts.h"

#include "core/format/format_to_locale.h"
#include "l10n/l10n.h"

#include <QStringList>

namespace vorna {

QString stockCountsSummary(const QWidget *context, const StockMovementModel &movement)
{
    QStringList parts;
    const std::pair<qint64, QString> counts[] = {{movement.qtyFull, l10n::stockFullLbl(context)},
                                                 {movement.qtyHalf, l10n::stockHalfLbl(context)},
                                                 {movement.qtyEmpty, l10n::stockEmptyLbl(context)}};
    for (const auto &[count, label] : counts) {
        // Counts of zero or less add no part, so full 2, half 0, empty 1 leaves two parts and one
        // separator between them; with no parts the join gives an empty string.
        if (count > 0)
            parts << label + u' ' + formatNumberBasedOnLocale(context, count);
    }
    return parts.join(QStringLiteral(" · "));
}

QString stockDirectionLabel(const QWidget *context, const StockMovementModel &movement)
{
    return movement.isSent() ? l10n::stockSentLbl(context) : l10n::stockReceivedLbl(context);
}

QString stockBrandLabel(const QWidget *context, const StockBrandBalanceModel &balance)
{
    return balance.isOther() ? l10n::addressOther(context) : balance.brandName;
}

}  // namespace vorna
