#pragma once

#include "features/order/api/coverage_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <variant>

namespace vorna {

// No coverage known yet.
struct OrderInitial final
{
};
// A coverage check is running.
struct OrderLoading final
{
};
// A dealer serves the location and sells something there.
struct OrderAvailable final
{
    CoverageModel coverage;
};
// A dealer serves the location but sells nothing.
struct OrderOutofstock final
{
    CoverageModel coverage;
};
// No dealer serves the location.
struct OrderUnavailable final
{
    CoverageModel coverage;
};
// The check failed; the message is already in the user's language.
struct OrderError final
{
    QString message;
};

// The coverage holder's state. No value equality: every emission reaches the listeners.
struct OrderState final
{
    std::variant<OrderInitial, OrderLoading, OrderAvailable, OrderOutofstock, OrderUnavailable,
                 OrderError>
        value = OrderInitial{};

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
    // The coverage of an available, out-of-stock or unavailable state; null otherwise.
    const CoverageModel *coverage() const;

    // What an answer means: available with a dealer that sells full or half cylinders or
    // has a refill price is available; available with a dealer that sells nothing is out
    // of stock; anything else is unavailable.
    static OrderState decide(CoverageModel coverage);

    // The coverage map of a state that carries one; null (nothing stored) for the others.
    nlohmann::ordered_json toJson() const;
    // The stored coverage decided again; none for anything that is not an object.
    static std::optional<OrderState> fromJson(const nlohmann::ordered_json &json);
};

}  // namespace vorna
