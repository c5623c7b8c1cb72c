#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One operating system's entry of the published versions: the newest version offered, the
// oldest still allowed and where to get the update.
struct PlatformVersion final
{
    QString version = QStringLiteral("0.0.0");
    std::optional<QString> minVersion{};
    QString storeUrl{};

    // None when a present value is not a string (null counts as missing).
    static std::optional<PlatformVersion> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const PlatformVersion &) const = default;
};

// Reading a key of a strictly typed document: a missing key or null gives fallback, a
// string its text, anything else none (the document fails).
std::optional<QString> strictText(const nlohmann::ordered_json &object, const char *key,
                                  const QString &fallback);
// The object under key, an empty object when missing or null, none when of another type.
std::optional<nlohmann::ordered_json> strictObject(const nlohmann::ordered_json &object,
                                                   const char *key);

}  // namespace vorna
