/*
 * Parses what was typed at the till and decides, without touching widgets, which payment mode
 * applies and whether the sale can be submitted. counterCheckout works out the mode, the phone and
 * the amounts first, since the enabling rule at its end depends on them. The functions keep no
 * state of their own.
 */
#include "counter_checkout_rules.h"

#include "features/counter_sale/presentation/cubit/counter_sale_state.h"

#include "core/utils/valid.h"

#include <algorithm>

namespace vorna {

std::optional<qint64> counterWholeNumber(const QString &text)
{
    const QString trimmed = toAsciiDigits(text.trimmed());
    if (trimmed.isEmpty())
        return std::nullopt;
    // A number too large for 64 bits also leaves ok false and gives none.
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString counterLookupDigits(const QString &text)
{
    QString digits;
    for (const QChar c : toAsciiDigits(text)) {
        // isDigit accepts digits of other scripts as well; the second test keeps 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    return digits.size() > 10 ? digits.right(10) : digits;
}

QString counterUsualKind(const std::optional<QString> &kind)
{
    // An empty optional equals neither string, so kind is read only when it is set.
    if (kind == QLatin1String("half_refill") || kind == QLatin1String("new_cylinder"))
        return *kind;
    return QStringLiteral("refill_exchange");
}

qint64 counterUsualQty(const std::optional<qint64> &qty)
{
    return std::clamp(qty.value_or(1), qint64(1), qint64(99));
}

CounterCheckout counterCheckout(const CounterSaleLoaded &state, const CounterCheckoutInput &input)
{
    CounterCheckout checkout;
    checkout.lendMode =
        input.payment == QLatin1String("lend") && !input.hasWalkInCode && input.canLend;
    checkout.khata = input.payment == QLatin1String("credit");
    checkout.phone = tryNormalizeNepalMobile(input.phone.trimmed());
    if (state.quote)
        checkout.grandTotal = state.quote->totals.grandTotal;
    checkout.received = counterWholeNumber(input.cashReceived);
    checkout.deposit = counterWholeNumber(input.deposit);

    // The branches below can only narrow this base condition.
    bool enabled =
        !state.cart.empty() && !state.quoting && !state.quoteError && state.quote && !state.saving;
    if (checkout.lendMode)
        enabled = enabled && checkout.phoneGiven() && !state.hasUnlendable() &&
                  checkout.deposit.has_value();
    else if (checkout.khata && !input.hasWalkInCode)
        enabled = enabled && checkout.phoneGiven();
    checkout.mainEnabled = enabled;
    return checkout;
}

}  // namespace vorna
