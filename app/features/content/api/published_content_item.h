#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One published piece of content (an FAQ entry, an onboarding slide, a safety tip): its
// order, its English and optional Nepali body and a free-form payload.
struct PublishedContentItem final
{
    std::optional<QString> id{};
    qint64 sortOrder = 0;
    std::optional<QString> roleTarget{};
    QString bodyEn{};
    std::optional<QString> bodyNe{};
    // Always an object.
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();

    // Throws ModelFormatError when map is not an object or "sortOrder" is present and not
    // a number; every other field is read leniently.
    static PublishedContentItem fromMap(const nlohmann::ordered_json &map);

    // The Nepali body for "ne" when it is not blank, else the English one.
    QString bodyFor(const QString &languageCode) const;
    // For "ne" the trimmed text of key + "Ne" when that is not empty; else the text of key
    // as stored ("" when absent or null).
    QString payloadTextFor(const QString &key, const QString &languageCode) const;

    bool operator==(const PublishedContentItem &) const = default;
};

}  // namespace vorna
