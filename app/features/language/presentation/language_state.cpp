/*
 * Turns a locale or stored JSON into the interface language and back, carrying the language code
 * alone.
 */
#include "language_state.h"

#include <nlohmann/json.hpp>

namespace vorna {

LanguageState LanguageState::of(const QLocale &locale)
{
    // The country is dropped: a locale of ne_NP gives "ne".
    return {QLocale::languageToCode(locale.language())};
}

std::optional<LanguageState> LanguageState::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto code = json.find("languageCode");
    // A null code counts as missing, not as a wrong type.
    if (code == json.end() || code->is_null())
        return LanguageState{};
    if (!code->is_string())
        return std::nullopt;
    return LanguageState{QString::fromStdString(code->get<std::string>())};
}

nlohmann::ordered_json LanguageState::toJson() const
{
    return {{"languageCode", languageCode.toStdString()}};
}

}  // namespace vorna
