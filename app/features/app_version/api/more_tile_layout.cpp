#include "more_tile_layout.h"

namespace vorna {

namespace {

QStringList textEntries(const nlohmann::ordered_json &list)
{
    QStringList entries;
    if (!list.is_array())
        return entries;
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
        for (const auto &[key, value] : tiles->items())
            layout.tileOrder[QString::fromStdString(key)] = textEntries(value);
    }
    return layout;
}

}  // namespace vorna

namespace vorna {

namespace {

nlohmann::ordered_json idList(const QStringList &ids)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &id : ids)
        list.push_back(id.toStdString());
    return list;
}

}  // namespace

nlohmann::ordered_json MoreTileLayout::toJson() const
{
    nlohmann::ordered_json tiles = nlohmann::ordered_json::object();
    for (const auto &[group, ids] : tileOrder)
        tiles[group.toStdString()] = idList(ids);
    return {{"groupOrder", idList(groupOrder)}, {"tileOrder", std::move(tiles)}};
}

}  // namespace vorna
