#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vorna {

// The items named by ids first, in the order of ids (a repeated id counts at its last
// place), then the others in their incoming order; ids that name no item are ignored. An
// empty ids returns items unchanged.
template <typename Item, typename IdOf>
std::vector<Item> orderById(const std::vector<Item> &items, const QStringList &ids, IdOf idOf)
{
    if (ids.isEmpty())
        return items;
    std::map<QString, qsizetype> rank;
    for (qsizetype place = 0; place < ids.size(); ++place)
        rank[ids[place]] = place;
    std::vector<std::pair<qsizetype, const Item *>> named;
    std::vector<Item> ordered;
    for (const Item &item : items) {
        if (const auto found = rank.find(idOf(item)); found != rank.end())
            named.emplace_back(found->second, &item);
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    ordered.reserve(items.size());
    for (const auto &entry : named)
        ordered.push_back(*entry.second);
    for (const Item &item : items) {
        if (!rank.contains(idOf(item)))
            ordered.push_back(item);
    }
    return ordered;
}

// The More catalogue in the stored order: groups by groupOrder, each group's tiles by its
// tileOrder entry (a group without one keeps the catalogue's order). Only catalogue groups
// and tiles come out; an empty layout returns groups unchanged. Group is a value with an id
// and tiles that have ids (MoreGroupSpec).
template <typename Group>
std::vector<Group> applyMoreLayout(const std::vector<Group> &groups, const MoreTileLayout &layout)
{
    if (layout.isEmpty())
        return groups;
    std::vector<Group> ordered =
        orderById(groups, layout.groupOrder, [](const Group &group) { return group.id; });
    for (Group &group : ordered) {
        const auto tiles = layout.tileOrder.find(group.id);
        if (tiles == layout.tileOrder.end())
            continue;
        group.tiles = orderById(group.tiles, tiles->second,
                                [](const auto &tile) { return tile.id; });
    }
    return ordered;
}

}  // namespace vorna
