/*
 * Builds the plain-text receipt of a counter sale by collecting lines in reading order and joining
 * them with line breaks. Parts the order lacks, such as the dealer name or the exchange charge,
 * are left out rather than printed empty.
 */
#include "counter_receipt_text.h"

#include "core/format/format_to_locale.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "l10n/l10n.h"

#include <QStringList>

namespace vorna {

QString counterKindLabel(const QWidget *context, const QString &kind)
{
    if (kind == QLatin1String("half_refill"))
        return l10n::stockHalfLbl(context);
    if (kind == QLatin1String("new_cylinder"))
        return l10n::lineNewCylinder(context);
    // Any other kind, an empty or unknown one included, reads as full.
    return l10n::full(context);
}

QString counterReceiptText(const QWidget *context, const OrderV2Model &order, bool onKhata,
                           qint64 total, std::optional<qint64> change)
{
    QStringList lines;
    if (!order.dealerNameSnapshot.isEmpty())
        lines << order.dealerNameSnapshot;
    QStringList heading;
    if (!order.orderNumber.isEmpty())
        heading << l10n::counterOrderNumber(context, order.orderNumber);
    // An order without a placed time gets the current time of Clock. The dot is put only between
    // two parts, so without an order number the line is the time alone.
    heading << formatInKathmandu(order.placedAt.value_or(Clock::current().now()));
    lines << heading.join(QStringLiteral(" · "));
    lines << QString();
    for (const OrderLineModel &line : order.lines)
        lines << QStringLiteral("%1 (%2) × %3: %4")
                     .arg(line.brandNameSnapshot, counterKindLabel(context, line.kind),
                          QString::number(line.qty), npr(context, double(line.lineTotal)));
    if (order.totals.exchangeCharge > 0)
        lines << l10n::exchangeCharge(context) + QStringLiteral(": ") +
                     npr(context, double(order.totals.exchangeCharge));
    lines << l10n::nocTotalLbl(context) + QStringLiteral(": ") + npr(context, double(total));
    lines << (onKhata ? l10n::counterOnKhata(context) : l10n::counterPaidCash(context));
    // Stricter than the sheet: change of 150 is printed, while 0 or a shortfall is not.
    if (!onKhata && change && *change > 0)
        lines << l10n::counterChange(context) + QStringLiteral(": ") +
                     npr(context, double(*change));
    return lines.join(u'\n');
}

}  // namespace vorna
