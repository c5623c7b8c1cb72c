#pragma once

#include "core/theme/theme_mode.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The stored name of a theme mode: "system", "light" or "dark".
QString themeModeName(ThemeMode mode);
// True when key is exactly the key of one of the palettes.
bool isPaletteKey(QStringView key);

// The user's theme mode and palette.
struct AppearanceState
{
    ThemeMode themeMode = ThemeMode::system;
    QString paletteKey = QStringLiteral("maroon");

    struct Changes
    {
        std::optional<ThemeMode> themeMode = std::nullopt;
        std::optional<QString> paletteKey = std::nullopt;
    };
    AppearanceState copyWith(const Changes &changes) const;

    bool operator==(const AppearanceState &) const = default;

    // {"themeMode": name, "paletteKey": key}. A mode that is not exactly one of the
    // names reads as system, a key that names no palette as "maroon"; not an object:
    // no state.
    static std::optional<AppearanceState> fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
};

}  // namespace vorna
