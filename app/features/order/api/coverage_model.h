#pragma once

#include "dealer_summary.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace vorna {

// Whether a dealer serves a location, and which one.
struct CoverageModel final
{
    bool available = false;
    std::optional<DealerSummary> dealer = {};

    // "dealer" is read only when it holds an object; a non-number under an integer key
    // throws ModelFormatError.
    static CoverageModel fromMap(const nlohmann::ordered_json &map);
    // "available"; "dealer" only when there is one.
    nlohmann::ordered_json toMap() const;

    // The dealer's offering, or the empty one when there is no dealer.
    DealerOffering offering() const;

    bool operator==(const CoverageModel &) const = default;
};

}  // namespace vorna
