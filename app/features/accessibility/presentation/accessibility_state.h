#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace vorna {

// The app's own accessibility settings, added to the device's.
struct AccessibilityState
{
    // Absent: follow the device's text size. Present: in 0.85 to 2.0 on a grid of 0.05.
    std::optional<double> textScale;
    bool boldText = false;
    bool highContrast = false;
    bool reduceMotion = false;

    bool isDefault() const { return *this == AccessibilityState{}; }

    // To the nearest 0.05 (halves away from zero), then into 0.85 to 2.0.
    static double clamp(double scale);

    struct Changes
    {
        // Set to an empty optional to make the text scale absent.
        std::optional<std::optional<double>> textScale = std::nullopt;
        std::optional<bool> boldText = std::nullopt;
        std::optional<bool> highContrast = std::nullopt;
        std::optional<bool> reduceMotion = std::nullopt;
    };
    AccessibilityState copyWith(const Changes &changes) const;

    bool operator==(const AccessibilityState &) const = default;

    // {"textScale": number or null, "boldText", "highContrast", "reduceMotion"}. A text
    // scale that is not a number reads as absent, a flag that is not true as false;
    // not an object: no state.
    static std::optional<AccessibilityState> fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
};

}  // namespace vorna
