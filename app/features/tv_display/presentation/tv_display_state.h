#pragma once

#include "features/tv_display/data/tv_display_model.h"

#include <optional>
#include <vector>

namespace vorna {

// What the TV display page shows. Every new state made with copyWith clears the codes and
// the just-linked mark unless it sets them.
struct TvDisplayState final
{
    bool loading = true;
    std::vector<TvDisplayModel> displays{};
    bool linking = false;
    // The last failed list read.
    std::optional<QString> errorCode{};
    // The last failed link attempt.
    std::optional<QString> linkErrorCode{};
    // The state that ends a successful link.
    bool justLinked = false;
    // A link went through but the list read after it failed.
    std::optional<QString> refreshErrorCode{};
    // The last failed removal.
    std::optional<QString> removeErrorCode{};
    // Counts link attempts, so that the same refusal twice is two states.
    int linkAttempt = 0;

    struct Change
    {
        std::optional<bool> loading{};
        std::optional<std::vector<TvDisplayModel>> displays{};
        std::optional<bool> linking{};
        std::optional<QString> errorCode{};
        std::optional<QString> linkErrorCode{};
        bool justLinked = false;
        std::optional<QString> refreshErrorCode{};
        std::optional<QString> removeErrorCode{};
    };
    TvDisplayState copyWith(Change change) const;

    // By the ids of the displays, not their other fields.
    bool operator==(const TvDisplayState &other) const;
};

}  // namespace vorna
