#pragma once

#include <memory>

namespace vorna {

struct ShellMoreCatalogue;
class FeatureRegistry;

class RouteTable;

// "/MaintenancePage".
void addAppVersionRoutes(RouteTable &routes);

// The feature's routes.
void registerAppVersionFeature(FeatureRegistry &registry);

// Caches the More layout through the public platform configuration.
std::unique_ptr<ShellMoreCatalogue> makeShellMoreCatalogue();

}  // namespace vorna
