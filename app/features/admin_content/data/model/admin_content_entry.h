#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vorna {

// One version of a content entry: the two bodies and the payload object as stored, kept
// whole, so that keys no form shows travel back unchanged.
struct AdminContentVersionModel final
{
    QString bodyEn{};
    std::optional<QString> bodyNe{};
    // The payload object (empty for none); copies of the version share it.
    std::shared_ptr<const nlohmann::ordered_json> payload{};

    // The payload's compact JSON text, "{}" for none.
    std::string payloadJson() const;
    // The payload's value of key in its text form; "" when absent or null.
    QString payloadText(const QString &key) const;

    // Throws ModelFormatError when "payload" is neither an object nor null.
    static AdminContentVersionModel fromMap(const nlohmann::ordered_json &map);

    // The bodies and the payloads' values alike.
    bool operator==(const AdminContentVersionModel &other) const;
};

// One content entry with its live and draft versions.
struct AdminContentEntryModel final
{
    QString id{};
    qint64 sortOrder = 0;
    bool active = true;
    std::optional<AdminContentVersionModel> liveVersion{};
    std::optional<AdminContentVersionModel> draftVersion{};

    // The version a form edits: the draft when there is one, else the live one.
    const std::optional<AdminContentVersionModel> &source() const
    {
        return draftVersion ? draftVersion : liveVersion;
    }

    // Throws ModelFormatError when "sortOrder" is neither a number nor null, or a version's
    // payload is of the wrong kind.
    static AdminContentEntryModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminContentEntryModel &) const = default;
};

// The entries and drafts of one content type, for the hub's tile.
struct AdminContentTypeCount final
{
    qint64 entries = 0;
    qint64 drafts = 0;

    bool operator==(const AdminContentTypeCount &) const = default;
};

// The counts per type, in the order of the server's "counts".
struct AdminContentCounts final
{
    std::vector<std::pair<QString, AdminContentTypeCount>> counts{};

    AdminContentTypeCount of(const QString &type) const;

    bool operator==(const AdminContentCounts &) const = default;
};

// The "items" of an entry list; none when "items" is no list. An element that is no object
// throws ModelFormatError.
std::vector<AdminContentEntryModel> adminContentEntriesOf(const nlohmann::ordered_json &answer);
// The "counts" of the hub's answer; none when missing or null. A member of the wrong kind
// throws ModelFormatError.
AdminContentCounts adminContentCountsOf(const nlohmann::ordered_json &answer);

// What the editor sends for a draft: the stored payload with every key the form shows
// replaced by the form's text, so that keys no form shows stay as they were. storedPayloadJson
// is the payload the edited version carried ("{}" for none).
std::string adminContentMergedPayload(const std::string &storedPayloadJson,
                                      const std::vector<std::pair<QString, QString>> &edits);

}  // namespace vorna
