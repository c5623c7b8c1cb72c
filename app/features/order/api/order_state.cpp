/*
 * Turns a coverage answer into one of three states that carry it, and writes and reads such a
 * state as JSON. The kind of state is not stored: toJson() keeps the coverage alone and fromJson()
 * runs decide() on it again, so a change to the rules in decide() also applies to coverage saved
 * earlier.
 */
#include "order_state.h"

#include <nlohmann/json.hpp>

namespace vorna {

const CoverageModel *OrderState::coverage() const
{
    // The pointer leads into the variant itself, so it holds no longer than this state keeps its
    // present value.
    if (const auto *available = as<OrderAvailable>())
        return &available->coverage;
    if (const auto *outOfStock = as<OrderOutofstock>())
        return &outOfStock->coverage;
    if (const auto *unavailable = as<OrderUnavailable>())
        return &unavailable->coverage;
    return nullptr;
}

OrderState OrderState::decide(CoverageModel coverage)
{
    // Tested first because the dealer is dereferenced just below.
    if (!coverage.available || !coverage.dealer)
        return {OrderUnavailable{std::move(coverage)}};
    // Refers into coverage, so it must not be read once coverage has been moved into the result.
    const DealerOffering &offering = coverage.dealer->offering;
    if (offering.sellsFullCylinder || offering.sellsHalfCylinder || offering.refillPrice > 0)
        return {OrderAvailable{std::move(coverage)}};
    return {OrderOutofstock{std::move(coverage)}};
}

nlohmann::ordered_json OrderState::toJson() const
{
    if (const CoverageModel *carried = coverage())
        return carried->toMap();
    return nullptr;
}

std::optional<OrderState> OrderState::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    return decide(CoverageModel::fromMap(json));
}

}  // namespace vorna
