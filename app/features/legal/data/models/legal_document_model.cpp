/*
 * Turns one JSON document into a LegalDocumentModel and picks the language to show. fromMap()
 * reads through the optional helpers, which keep absent values apart from empty ones. titleFor()
 * and bodyFor() share preferNepali() for the fallback to English.
 */
#include "legal_document_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/date_utils.h"

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A missing key and a JSON null both give no value; an empty string stays a present, empty text.
std::optional<QString> optionalText(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return jsonText(*value);
}

std::optional<QDateTime> optionalInstant(const ordered_json &map, const char *key)
{
    const std::optional<QString> text = optionalText(map, key);
    if (!text)
        return std::nullopt;
    return parseUtcFromApi(*text);
}

// Trimming serves the blank test alone: for "ne", a Nepali text of two spaces gives the English
// one, while " a " comes back with its spaces.
QString preferNepali(const QString &languageCode, const std::optional<QString> &nepali,
                     const QString &english)
{
    if (languageCode == QLatin1String("ne") && nepali && !nepali->trimmed().isEmpty())
        return *nepali;
    return english;
}

}  // namespace

LegalDocumentModel LegalDocumentModel::fromMap(const ordered_json &map)
{
    LegalDocumentModel document;
    document.contentType = json_read::text(map, "contentType");
    document.role = json_read::text(map, "role");
    if (const ordered_json *title = json_read::member(map, "title"); title && title->is_object()) {
        document.titleEn = json_read::text(*title, "en");
        document.titleNe = optionalText(*title, "ne");
    }
    document.bodyEn = optionalText(map, "bodyEn");
    document.bodyNe = optionalText(map, "bodyNe");
    document.publishedAt = optionalInstant(map, "publishedAt");
    document.acceptedAt = optionalInstant(map, "acceptedAt");
    return document;
}

QString LegalDocumentModel::titleFor(const QString &languageCode) const
{
    return preferNepali(languageCode, titleNe, titleEn);
}

QString LegalDocumentModel::bodyFor(const QString &languageCode) const
{
    // Without an English body the fallback is an empty string.
    return preferNepali(languageCode, bodyNe, bodyEn.value_or(QString()));
}

// Documents of the same contentType for different roles get different keys.
QString LegalDocumentModel::key() const
{
    return contentType + QLatin1Char(':') + role;
}

}  // namespace vorna
