#pragma once

#include "counter_customer.h"

namespace vorna {

// One of the dealer's regular counter customers.
struct CounterRegular final
{
    QString phone{};
    CounterCustomer customer{};

    // "phone" as text ("" when absent), the rest as CounterCustomer reads it; "count" is
    // not kept.
    static CounterRegular fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CounterRegular &) const = default;
};

}  // namespace vorna
