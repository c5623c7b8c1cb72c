#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

#include <optional>

namespace vorna {

// The customer's rating of an order, 1 to 5 stars.
struct OrderRatingModel final
{
    qint64 stars = 0;

    // A "stars" that is no number throws ModelFormatError.
    static OrderRatingModel fromMap(const nlohmann::ordered_json &map);
    // None unless value is an object with a non-null "stars".
    static std::optional<OrderRatingModel> read(const nlohmann::ordered_json &value);

    bool operator==(const OrderRatingModel &) const = default;
};

}  // namespace vorna
