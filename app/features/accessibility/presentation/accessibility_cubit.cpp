/*
 * Holds the user's accessibility choices: each setter copies the current state with one field
 * changed and emits it through PersistedCubit, which stores it under storageKey().
 */
#include "accessibility_cubit.h"

#include <nlohmann/json.hpp>

namespace vorna {

AccessibilityCubit::AccessibilityCubit(JsonFileStore *store)
    : PersistedCubit<AccessibilityState>(AccessibilityState{}, storageKey(), store)
{}

AccessibilityCubit::~AccessibilityCubit() = default;

void AccessibilityCubit::setTextScale(std::optional<double> scale)
{
    // A given scale is clamped before it enters the state; an empty one has nothing to clamp.
    const std::optional<double> clamped =
        scale ? std::optional(AccessibilityState::clamp(*scale)) : std::nullopt;
    emit(state().copyWith({.textScale = clamped}));
}

void AccessibilityCubit::setBoldText(bool on)
{
    emit(state().copyWith({.boldText = on}));
}

void AccessibilityCubit::setHighContrast(bool on)
{
    emit(state().copyWith({.highContrast = on}));
}

void AccessibilityCubit::setReduceMotion(bool on)
{
    emit(state().copyWith({.reduceMotion = on}));
}

// Replaces all fields at once with the defaults.
void AccessibilityCubit::reset()
{
    emit(AccessibilityState{});
}

}  // namespace vorna
