/*
 * Reads published content from JSON and picks its text for a language. Reading keeps a missing
 * Nepali body apart from the English one, so the choice and the fallback to English are made at
 * the time of display. Bodies have a field for each language, while payload texts are found by a
 * key with a language suffix.
 */
#include "published_content_item.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"

namespace vorna {

using nlohmann::ordered_json;

namespace {

// Only an absent key gives nullopt. A JSON null is not filtered here, which is why fromMap tests
// "id" for null itself.
std::optional<QString> optionalText(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value)
        return std::nullopt;
    return jsonText(*value);
}

bool isLanguageNe(const QString &languageCode)
{
    return languageCode == QLatin1String("ne");
}

}  // namespace

PublishedContentItem PublishedContentItem::fromMap(const ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("items");
    PublishedContentItem item;
    const ordered_json *id = json_read::member(map, "id");
    // A null "id" is treated like a missing one and gives way to "_id".
    item.id = id && !id->is_null() ? optionalText(map, "id") : optionalText(map, "_id");
    // Missing or null leaves the order at 0; a value that gives no integer is an error.
    if (const ordered_json *sortOrder = json_read::member(map, "sortOrder");
        sortOrder && !sortOrder->is_null()) {
        const std::optional<qint64> order = json_read::truncatedInteger(map, "sortOrder");
        if (!order)
            throw ModelFormatError("sortOrder");
        item.sortOrder = *order;
    }
    item.roleTarget = optionalText(map, "roleTarget");
    item.bodyEn = optionalText(map, "bodyEn").value_or(QString());
    item.bodyNe = optionalText(map, "bodyNe");
    if (const ordered_json *payload = json_read::member(map, "payload");
        payload && payload->is_object())
        item.payload = *payload;
    return item;
}

QString PublishedContentItem::bodyFor(const QString &languageCode) const
{
    // Trimming serves the blank test only; the body is returned with its own spacing.
    if (isLanguageNe(languageCode) && bodyNe && !bodyNe->trimmed().isEmpty())
        return *bodyNe;
    return bodyEn;
}

QString PublishedContentItem::payloadTextFor(const QString &key, const QString &languageCode) const
{
    if (isLanguageNe(languageCode)) {
        // For the key "title" this looks up "titleNe". The temporary byte array lives until the
        // end of the full expression, so the pointer stays valid during the call.
        const QString nepali =
            json_read::text(payload, (key + QLatin1String("Ne")).toUtf8().constData()).trimmed();
        if (!nepali.isEmpty())
            return nepali;
    }
    return json_read::text(payload, key.toUtf8().constData());
}

}  // namespace vorna
