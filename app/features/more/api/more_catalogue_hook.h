#pragma once

#include <memory>

namespace vorna {

struct ShellMoreCatalogue;
struct ShellMoreListeners;

// The More catalogue as the shells read it: the groups a role sees in the published order
// and the layout's caching.
std::unique_ptr<ShellMoreCatalogue> makeMoreCatalogueHook();
// The account deletion's listeners around the tab shell.
std::unique_ptr<ShellMoreListeners> makeMoreListenersHook();

}  // namespace vorna
