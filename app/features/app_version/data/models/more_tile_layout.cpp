/*
 * Reads the tile layout leniently: parts of the wrong type are skipped and there is no failure
 * result, so a bad layout cannot reject the configuration around it.
 */
#include "more_tile_layout.h"

namespace vorna {

namespace {

QStringList textEntries(const nlohmann::ordered_json &list)
{
    QStringList entries;
    if (!list.is_array())
        return entries;
    // ["a", 5, "b"] gives a and b; the order of the kept entries is preserved.
    for (const auto &entry : list) {
        if (entry.is_string())
            entries << QString::fromStdString(entry.get<std::string>());
    }
    return entries;
}

}  // namespace

MoreTileLayout MoreTileLayout::fromJson(const nlohmann::ordered_json &json)
{
    MoreTileLayout layout;
    if (!json.is_object())
        return layout;
    if (const auto groups = json.find("groupOrder"); groups != json.end())
        layout.groupOrder = textEntries(*groups);
    const auto tiles = json.find("tileOrder");
    if (tiles != json.end() && tiles->is_object()) {
        // A key whose value is no array is still entered, with an empty list.
        for (const auto &[key, value] : tiles->items())
            layout.tileOrder[QString::fromStdString(key)] = textEntries(value);
    }
    return layout;
}

}  // namespace vorna
