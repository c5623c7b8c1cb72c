/*
 * Turns typed text into amounts and counts, and amounts back into text.
 */
#include "offering_amount.h"

#include <QRegularExpression>

#include <cmath>

namespace vorna {

std::optional<double> parseOfferingAmount(const QString &text)
{
    // Takes "12", "12.", "12.5" and ".5", but not "." alone or an empty text.
    static const QRegularExpression amount(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (!amount.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A very long run of digits matches the pattern yet overflows a double, and is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString offeringAmountText(double amount)
{
    if (std::trunc(amount) == amount && std::abs(amount) < 9.0e15)
        return QString::number(qint64(amount));
    return QString::number(amount, 'g', 17).contains(u'e') ? QString::number(amount, 'f', 2)
                                                          : QString::number(amount, 'g', 15);
}

std::optional<qint64> parseStockCount(const QString &text)
{
    // Fifteen digits fit a qint64, so the conversion below cannot overflow and needs no success
    // flag.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

}  // namespace vorna
