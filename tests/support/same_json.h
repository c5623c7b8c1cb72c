#pragma once

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>

namespace vorna::test {

// Whether two values are the same down to their kinds: nlohmann's == counts 1, 1u and 1.0
// equal, and a real is compared by its bits (so -0.0 is not 0.0).
inline bool sameJson(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case nlohmann::ordered_json::value_t::object: {
        if (a.size() != b.size())
            return false;
        auto left = a.items().begin();
        auto right = b.items().begin();
        for (; left != a.items().end(); ++left, ++right) {
            if (left.key() != right.key() || !sameJson(left.value(), right.value()))
                return false;
        }
        return true;
    }
    case nlohmann::ordered_json::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameJson(a[i], b[i]))
                return false;
        }
        return true;
    }
    case nlohmann::ordered_json::value_t::number_float:
        return std::bit_cast<std::uint64_t>(a.get<double>()) ==
               std::bit_cast<std::uint64_t>(b.get<double>());
    default:
        return a == b;
    }
}

}  // namespace vorna::test
