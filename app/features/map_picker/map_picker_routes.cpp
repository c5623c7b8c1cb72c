/*
 * Registers the map picker's route and turns its loosely typed JSON extra into the page's
 * arguments. Values of the wrong type are dropped one by one, so a bad extra still opens the page.
 */
#include "map_picker_routes.h"

#include "core/feature/feature_registry.h"

#include "features/map_picker/presentation/map_page.h"

#include "core/navigation/route_table.h"
#include "features/map_picker/api/map_picker_routes.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// Accepts whole and fractional numbers alike: 27 gives 27.0, while the text "27.7" gives nothing.
std::optional<double> numberAt(const ordered_json &extra, const char *key)
{
    const auto it = extra.find(key);
    if (it == extra.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

// Anything but a JSON object gives no arguments.
MapPageArguments argumentsOf(const std::optional<ordered_json> &map)
{
    if (!map || !map->is_object())
        return {};
    // Each field is read on its own. A lone "lat" is passed on, but the page needs both
    // coordinates and then starts at its default point.
    MapPageArguments arguments{.lat = numberAt(*map, "lat"), .lng = numberAt(*map, "lng")};
    if (const auto name = map->find("name"); name != map->end() && name->is_string())
        arguments.name = QString::fromStdString(name->get<std::string>());
    return arguments;
}

}  // namespace

void addMapPickerRoutes(RouteTable &routes)
{
    routes.add(kMapRoute, [](const std::optional<ordered_json> &extra, QWidget *parent) {
        return new MapPage(argumentsOf(extra), parent);
    });
}

void registerMapPickerFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addMapPickerRoutes);
}

}  // namespace vorna
