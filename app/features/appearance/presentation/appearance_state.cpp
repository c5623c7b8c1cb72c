/*
 * Copies, checks and serialises the appearance choice. Reading starts from the default state and
 * replaces a field only when its stored value passes the check, so one bad field does not cost the
 * other. Writing and reading both take the mode's spelling from themeModeName.
 */
#include "appearance_state.h"

#include "core/theme/vorna_palette_seed.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace vorna {

namespace {

// The modes that fromJson can recognise; one missing here would be written by name but read back
// as system.
constexpr std::array kThemeModes = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

// A stored value's text form matches a name only when the value is that text.
std::optional<QString> textOf(const nlohmann::ordered_json &json, const char *key)
{
    const auto value = json.find(key);
    // A missing key and a value of another type, such as a number, both give none, which leaves
    // the caller's default in place.
    if (value == json.end() || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

}  // namespace

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system:
        return QStringLiteral("system");
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    }
    // Reached only by a value that no case names.
    return {};
}

bool isPaletteKey(QStringView key)
{
    const auto palettes = vornaPalettes();
    return std::any_of(palettes.begin(), palettes.end(),
                       [key](const VornaPaletteSeed &seed) { return seed.key == key; });
}

AppearanceState AppearanceState::copyWith(const Changes &changes) const
{
    // A field left out of changes keeps its present value.
    return {changes.themeMode.value_or(themeMode), changes.paletteKey.value_or(paletteKey)};
}

std::optional<AppearanceState> AppearanceState::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    AppearanceState state;
    if (const auto mode = textOf(json, "themeMode")) {
        for (const ThemeMode candidate : kThemeModes) {
            if (themeModeName(candidate) == *mode) {
                state.themeMode = candidate;
                break;
            }
        }
    }
    if (const auto key = textOf(json, "paletteKey"); key && isPaletteKey(*key))
        state.paletteKey = *key;
    return state;
}

nlohmann::ordered_json AppearanceState::toJson() const
{
    return {{"themeMode", themeModeName(themeMode).toStdString()},
            {"paletteKey", paletteKey.toStdString()}};
}

}  // namespace vorna
