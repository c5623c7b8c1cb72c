#pragma once

#include <QString>

#include <optional>

namespace vorna {

struct CounterSaleLoaded;

// What the checkout of the till works out from the cart, the quote and the buyer's fields.
struct CounterCheckoutInput
{
    QString payment{};  // "cash", "credit" (khata) or "lend"
    bool hasWalkInCode = false;
    bool canLend = false;
    QString phone{};
    QString cashReceived{};
    QString deposit{};
};

struct CounterCheckout final
{
    bool lendMode = false;
    bool khata = false;
    // The ten digits of a phone the Nepal mobile rule accepts; none otherwise.
    std::optional<QString> phone{};
    std::optional<qint64> grandTotal{};
    std::optional<qint64> received{};
    std::optional<qint64> deposit{};
    bool mainEnabled = false;

    bool phoneGiven() const { return phone.has_value(); }
};

// The main button is enabled only for a priced, unchanged cart that is not being saved,
// and: lending needs the phone, only refill exchanges and a deposit (0 counts); khata
// without a walk-in code needs the phone.
CounterCheckout counterCheckout(const CounterSaleLoaded &state, const CounterCheckoutInput &input);

// A whole number typed in a field (Devanagari digits too); none for anything else.
std::optional<qint64> counterWholeNumber(const QString &text);

// The digits of a typed phone, the last ten when there are more (a country code falls away).
QString counterLookupDigits(const QString &text);

// The usual purchase of a known customer: the usual kind when it is a half refill or a new
// cylinder, else a refill exchange; the usual quantity held to 1..99 (1 when none).
QString counterUsualKind(const std::optional<QString> &kind);
qint64 counterUsualQty(const std::optional<qint64> &qty);

}  // namespace vorna
