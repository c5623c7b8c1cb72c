/*
 * Turns each setter call into a copy of the current state with one field replaced and emits it; an
 * unknown palette key emits nothing.
 */
#include "appearance_cubit.h"

#include <nlohmann/json.hpp>

namespace vorna {

AppearanceCubit::AppearanceCubit(JsonFileStore *store)
    : PersistedCubit<AppearanceState>(AppearanceState{}, storageKey(), store)
{}

AppearanceCubit::~AppearanceCubit() = default;

void AppearanceCubit::setThemeMode(ThemeMode mode)
{
    emit(state().copyWith({.themeMode = mode}));
}

void AppearanceCubit::setPalette(const QString &key)
{
    if (isPaletteKey(key))
        emit(state().copyWith({.paletteKey = key}));
}

}  // namespace vorna
