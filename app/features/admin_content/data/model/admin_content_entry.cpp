/*
 * Reads content entries, their versions and the hub's counts from the server's JSON, and prepares
 * the payload an edited draft sends back. Payloads are kept as whole JSON objects, not as fields,
 * so an edit can be laid over what was stored. Some misshapen parts read as absent while others
 * throw, so check which applies before relying on either.
 */
#include "admin_content_entry.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// A version of any other kind, such as null or a text, reads as no version. An object with a
// malformed payload still throws.
std::optional<AdminContentVersionModel> contentVersionOf(const Json &map, const char *key)
{
    const Json *version = json_read::member(map, key);
    if (!version || !version->is_object())
        return std::nullopt;
    return AdminContentVersionModel::fromMap(*version);
}

qint64 contentCount(const Json &map, const char *key)
{
    return json_read::strictNumberAsInteger(map, key, 0);
}

}  // namespace

std::string AdminContentVersionModel::payloadJson() const
{
    return payload ? payload->dump() : std::string("{}");
}

QString AdminContentVersionModel::payloadText(const QString &key) const
{
    // The temporary string lives until the end of the full expression, so the pointer is valid
    // during the call.
    return payload ? json_read::text(*payload, key.toStdString().c_str()) : QString();
}

bool AdminContentVersionModel::operator==(const AdminContentVersionModel &other) const
{
    const bool sameParts = bodyEn == other.bodyEn && bodyNe == other.bodyNe;
    // Equal pointers mean a shared payload or none on both sides, which spares the deep
    // comparison.
    if (!sameParts || payload == other.payload)
        return sameParts;
    // No payload equals an empty one. Key order counts, as ordered_json compares its members in
    // sequence.
    const Json none = Json::object();
    return (payload ? *payload : none) == (other.payload ? *other.payload : none);
}

AdminContentVersionModel AdminContentVersionModel::fromMap(const Json &map)
{
    AdminContentVersionModel version;
    version.bodyEn = json_read::text(map, "bodyEn");
    version.bodyNe = json_read::optionalText(map, "bodyNe");
    if (const Json *payload = json_read::member(map, "payload"); payload && !payload->is_null()) {
        if (!payload->is_object())
            throw ModelFormatError("payload");
        // Copied, so the version does not depend on the parsed answer staying alive.
        version.payload = std::make_shared<const Json>(*payload);
    }
    return version;
}

AdminContentEntryModel AdminContentEntryModel::fromMap(const Json &map)
{
    AdminContentEntryModel entry;
    const Json *id = json_read::member(map, "_id");
    // "_id" wins unless missing or null, and is converted whatever its JSON kind; {"_id": null,
    // "id": "a7"} falls back to "id".
    entry.id = id && !id->is_null() ? jsonText(*id) : json_read::text(map, "id");
    entry.sortOrder = json_read::strictNumberAsInteger(map, "sortOrder", 0);
    entry.active = json_read::unlessFalse(map, "active");
    entry.liveVersion = contentVersionOf(map, "liveVersion");
    entry.draftVersion = contentVersionOf(map, "draftVersion");
    return entry;
}

AdminContentTypeCount AdminContentCounts::of(const QString &type) const
{
    // A linear search, since the list keeps the server's order; an unknown type gets zero for both
    // counts.
    for (const auto &[key, count] : counts) {
        if (key == type)
            return count;
    }
    return {};
}

std::vector<AdminContentEntryModel> adminContentEntriesOf(const Json &answer)
{
    std::vector<AdminContentEntryModel> entries;
    const Json *items = json_read::member(answer, "items");
    if (!items || !items->is_array())
        return entries;
    entries.reserve(items->size());
    for (const Json &item : *items) {
        if (!item.is_object())
            throw ModelFormatError("items");
        entries.push_back(AdminContentEntryModel::fromMap(item));
    }
    return entries;
}

AdminContentCounts adminContentCountsOf(const Json &answer)
{
    AdminContentCounts result;
    const Json *counts = json_read::member(answer, "counts");
    if (!counts || counts->is_null())
        return result;
    if (!counts->is_object())
        throw ModelFormatError("counts");
    for (const auto &[type, count] : counts->items()) {
        if (!count.is_object() && !count.is_null())
            throw ModelFormatError("counts");
        result.counts.emplace_back(QString::fromStdString(type),
                                   AdminContentTypeCount{.entries = contentCount(count, "entries"),
                                                         .drafts = contentCount(count, "drafts")});
    }
    return result;
}

std::string adminContentMergedPayload(const std::string &storedPayloadJson,
                                      const std::vector<std::pair<QString, QString>> &edits)
{
    // With exceptions off, unreadable text gives a discarded value, which is no object and so
    // starts again from {}.
    Json payload = Json::parse(storedPayloadJson, nullptr, false);
    if (!payload.is_object())
        payload = Json::object();
    // {"a": 1, "b": 2} with the edits a = "x" and c = "y" becomes {"a": "x", "b": 2, "c": "y"}: a
    // replaced key keeps its place, a new one goes last, and each edited value becomes a string.
    // If a key is repeated, the last edit wins.
    for (const auto &[key, text] : edits)
        payload[key.toStdString()] = text.toStdString();
    return payload.dump();
}

}  // namespace vorna
