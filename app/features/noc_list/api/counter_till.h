#pragma once

#include "counter_brand.h"
#include "counter_regular.h"

#include <vector>

namespace vorna {

// What the dealer's till offers: the brands sold at the counter, the regular customers and
// whether cylinders may be lent.
struct CounterTill final
{
    std::vector<CounterBrand> brands{};
    std::vector<CounterRegular> regulars{};
    bool canLend = true;

    // Brands without an id and regulars without a phone are dropped; elements that are no
    // objects are skipped; lending is allowed unless "canLend" is false.
    static CounterTill fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CounterTill &) const = default;
};

}  // namespace vorna
