/*
 * Converts the app's accessibility settings to and from JSON and makes changed copies of them. A
 * scale read from JSON goes through clamp and so lands on the grid, while copyWith stores the
 * scale it is given unchanged.
 */
#include "accessibility_state.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

bool isTrue(const nlohmann::ordered_json &json, const char *key)
{
    const auto value = json.find(key);
    return value != json.end() && value->is_boolean() && value->get<bool>();
}

}  // namespace

double AccessibilityState::clamp(double scale)
{
    // Rounds before limiting: 0.97 * 20 = 19.4 becomes 19, giving 0.95, while 0.5 stays 0.5 and is
    // then raised to 0.85.
    return std::clamp(std::round(scale * 20) / 20, 0.85, 2.0);
}

AccessibilityState AccessibilityState::copyWith(const Changes &changes) const
{
    // An unset outer optional keeps the current scale; one that holds an empty optional replaces
    // it, making the scale absent.
    return {changes.textScale.value_or(textScale), changes.boldText.value_or(boldText),
            changes.highContrast.value_or(highContrast),
            changes.reduceMotion.value_or(reduceMotion)};
}

std::optional<AccessibilityState> AccessibilityState::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    AccessibilityState state;
    if (const auto scale = json.find("textScale"); scale != json.end() && scale->is_number())
        state.textScale = clamp(scale->get<double>());
    state.boldText = isTrue(json, "boldText");
    state.highContrast = isTrue(json, "highContrast");
    state.reduceMotion = isTrue(json, "reduceMotion");
    return state;
}

nlohmann::ordered_json AccessibilityState::toJson() const
{
    // An absent scale is written as null, which fromJson reads back as absent because null is not
    // a number.
    return {{"textScale", textScale ? nlohmann::ordered_json(*textScale) : nullptr},
            {"boldText", boldText},
            {"highContrast", highContrast},
            {"reduceMotion", reduceMotion}};
}

}  // namespace vorna
