#pragma once

#include "features/credit/api/credit_account_model.h"

#include <QString>

#include <optional>

namespace vorna {

// The checkout's working state, kept by the till page for every sale: the buyer's fields,
// the payment choice, the switches and what the lookups by phone found.
struct CounterCheckoutForm final
{
    QString phone{};
    QString name{};
    QString address{};
    QString cashReceived{};
    QString deposit{};
    QString payment = QStringLiteral("cash");  // "cash", "credit" (khata) or "lend"
    bool gasOnKhata = false;
    bool handedOver = true;
    bool knownCustomer = false;
    std::optional<CreditAccountModel> lentAccount{};
    std::optional<QString> lastLookedUpPhone{};

    bool operator==(const CounterCheckoutForm &) const = default;
};

}  // namespace vorna
