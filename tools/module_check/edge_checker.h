#pragma once

#include "module_manifest.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorna::module_check {

// Checks every include between the files under the manifest's root against the edges the
// modules declare and the layering rules:
// - a file includes only its own module, the modules its module depends on and the PUBLIC
//   dependencies of those, transitively;
// - a header includes only its own module and its module's PUBLIC reach, and each PUBLIC
//   dependency is included by one of the module's headers;
// - core never includes features; a feature includes only the api/ of another feature; no
//   features include each other, directly or through others; a feature's data and domain
//   never include presentation;
// - kit modules use only each other and what the rules let the kit use;
// - a feature's data and domain, and every data module, include neither Qt's Gui and Widgets
//   headers nor the kit, and a data module depends on data modules only;
// - a preview module (render targets) may include any feature, as the root does, and no
//   module but a preview module depends on one.
// - a module reaches none of the modules that the rules keep from it (never lines).
// - a route's path ("/SomePage") is written only in a file that declares routes
//   (*_routes.h), outside comments.
class EdgeChecker final
{
public:
    explicit EdgeChecker(ModuleManifest manifest);

    // One line per fault, sorted; each include fault names both files.
    std::vector<std::string> check() const;

private:
    struct Include
    {
        int line = 0;
        std::filesystem::path target;
    };

    const Module *moduleNamed(const std::string &name) const;
    const Module *ownerOf(const std::filesystem::path &file) const;
    std::optional<std::filesystem::path> resolve(const std::filesystem::path &from,
                                                 const std::string &name, bool quoted) const;
    std::vector<Include> includesOf(const std::filesystem::path &file) const;
    std::set<std::string> publicReach(const std::string &module) const;
    std::set<std::string> reach(const Module &module) const;
    std::string shown(const std::filesystem::path &file) const;
    std::vector<std::string> layerFaults(const std::filesystem::path &from,
                                         const std::filesystem::path &to) const;
    std::string kitFault(const std::string &from, const std::string &to) const;
    std::optional<std::string> wayBetween(const std::string &from, const std::string &to) const;
    bool usesNoWidgets(const std::filesystem::path &file, const Module &owner) const;
    std::vector<std::string> widgetFaults(const std::filesystem::path &file) const;
    std::vector<std::string> routeLiteralFaults(const std::filesystem::path &file) const;

    ModuleManifest m_manifest;
    std::map<std::filesystem::path, const Module *> m_listed;
    std::vector<std::string> m_setupFaults;
};

}  // namespace vorna::module_check
