#pragma once

#include "features/accessibility/presentation/accessibility_state.h"

#include "core/bloc/persisted_cubit.h"

namespace vorna {

// The app's own text size, bold text, high contrast and reduced motion, kept across
// runs and sign-out.
class AccessibilityCubit final : public PersistedCubit<AccessibilityState>
{
public:
    // A preference of the device: every user of the computer shares it.
    static constexpr bool keptAcrossUsers = true;
    static QString storageKey() { return QStringLiteral("AccessibilityCubit"); }

    explicit AccessibilityCubit(JsonFileStore *store = PersistedStateStore::current());
    ~AccessibilityCubit() override;

    // No scale: follow the device's text size.
    void setTextScale(std::optional<double> scale);
    void setBoldText(bool on);
    void setHighContrast(bool on);
    void setReduceMotion(bool on);
    void reset();
};

}  // namespace vorna
