/*
 * Reads the phone and the customer from the same JSON object, without nesting.
 */
#include "counter_regular.h"

#include "core/network/json_read.h"

namespace vorna {

CounterRegular CounterRegular::fromMap(const nlohmann::ordered_json &map)
{
    return {.phone = json_read::text(map, "phone"), .customer = CounterCustomer::fromMap(map)};
}

}  // namespace vorna
