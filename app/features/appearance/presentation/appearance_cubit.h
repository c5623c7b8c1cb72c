#pragma once

#include "features/appearance/presentation/appearance_state.h"

#include "core/bloc/persisted_cubit.h"

namespace vorna {

// The user's theme mode and palette for the whole app, kept across runs and sign-out.
class AppearanceCubit final : public PersistedCubit<AppearanceState>
{
public:
    // A preference of the device: every user of the computer shares it.
    static constexpr bool keptAcrossUsers = true;
    static QString storageKey() { return QStringLiteral("AppearanceCubit"); }

    explicit AppearanceCubit(JsonFileStore *store = PersistedStateStore::current());
    ~AppearanceCubit() override;

    void setThemeMode(ThemeMode mode);
    // Ignores a key that is not exactly one of the palettes' keys.
    void setPalette(const QString &key);
};

}  // namespace vorna
