/*
 * Reads and writes the user's labelled values as stored JSON text, and masks secrets for display.
 * Stored order is oldest first and order in memory is newest first, so decoding and encoding each
 * turn the list around.
 */
#include "saved_entries.h"

#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

using nlohmann::ordered_json;

namespace {

constexpr qsizetype kMaskedShowsTailFrom = 12;
constexpr qsizetype kMaskedTail = 4;

}  // namespace

std::vector<SavedEntry> decodeSavedEntries(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    const ordered_json list = parseJson(stored.toUtf8());
    if (!list.is_array())
        return {};
    std::vector<SavedEntry> entries;
    for (const ordered_json &element : list) {
        if (!element.is_object())
            continue;
        const auto label = element.find("label");
        const auto value = element.find("value");
        // One object with a missing or non-text field drops the whole list, even the entries
        // already read, while an element that is no object is merely passed over.
        if (label == element.end() || value == element.end() || !label->is_string() ||
            !value->is_string())
            return {};
        entries.push_back({QString::fromStdString(label->get<std::string>()),
                           QString::fromStdString(value->get<std::string>())});
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}

QString encodeSavedEntries(const std::vector<SavedEntry> &newestFirst)
{
    ordered_json list = ordered_json::array();
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        list.push_back({{"label", it->label.toStdString()}, {"value", it->value.toStdString()}});
    return QString::fromStdString(list.dump());
}

QString maskedSecret(const QString &secret)
{
    const QString bullets(8, QChar(0x2022));
    // 11 characters give bullets alone; "abcdefghijkl" has 12 and gives the bullets followed by
    // "ijkl".
    if (secret.size() < kMaskedShowsTailFrom)
        return bullets;
    return bullets + secret.right(kMaskedTail);
}

}  // namespace vorna
