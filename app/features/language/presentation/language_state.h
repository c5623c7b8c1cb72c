#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QLocale>
#include <QString>

#include <optional>

namespace vorna {

// The interface language: a locale of language code "en" or "ne", no country part.
struct LanguageState
{
    QString languageCode = QStringLiteral("en");

    static LanguageState of(const QLocale &locale);
    QLocale locale() const { return QLocale(languageCode); }

    bool operator==(const LanguageState &) const = default;

    // {"languageCode": text}; a missing code reads as "en". Not an object, or a code
    // that is not text: no state.
    static std::optional<LanguageState> fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
};

}  // namespace vorna
