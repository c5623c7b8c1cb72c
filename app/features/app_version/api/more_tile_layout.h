#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <map>

namespace vorna {

// The platform's order of the More page's groups and of the tiles in each group.
struct MoreTileLayout final
{
    QStringList groupOrder{};
    std::map<QString, QStringList> tileOrder{};

    // Anything but an object gives the empty layout; the text entries of "groupOrder"; each
    // key of "tileOrder" to the text entries of its list (a non-list gives an empty list).
    static MoreTileLayout fromJson(const nlohmann::ordered_json &json);
    // {"groupOrder", "tileOrder"} as held.
    nlohmann::ordered_json toJson() const;
    bool isEmpty() const { return groupOrder.isEmpty() && tileOrder.empty(); }

    bool operator==(const MoreTileLayout &) const = default;
};

}  // namespace vorna
