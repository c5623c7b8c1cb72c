#pragma once

#include <memory>

namespace vorna {

struct ShellMoreCatalogue;

// The More catalogue as the shells and the layout editor read it: the groups a role sees
// in the published order, every group of the catalogue, the layout's caching and the
// listeners around the tab shell.
std::unique_ptr<ShellMoreCatalogue> makeMoreCatalogueHook();

}  // namespace vorna
