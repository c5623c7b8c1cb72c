#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorna::module_check {

// One module of the app library as its target declares it.
struct Module
{
    std::string name;
    std::filesystem::path folder;
    std::vector<std::filesystem::path> files;
    std::vector<std::string> privateDepends;
    std::vector<std::string> publicDepends;
    // Built on Qt Core alone: its files include no widgets, and it depends on data modules.
    bool data = false;
    // A feature's render targets (vorna_preview): fixtures that put pages of several features
    // together for the render tool, which nothing of the app uses.
    bool preview = false;
};

// The modules, their files and their edges (written by the build), and the rules of the
// kit (a text file kept with the sources).
//
// Manifest lines, fields separated by tabs, relative paths taken from the manifest's folder:
//   root <folder of the sources>        base <folder that reports are relative to>
//   include <include folder>            module <name> <folder>
//   file <module> <path>                private <module> <module>    public <module> <module>
//   data <module>                       widget-include <folder of Qt's Gui or Widgets headers>
//   preview <module>
// Rules lines, fields separated by blanks, "#" starts a comment:
//   kit <module>...                     the kit's modules
//   kit-uses <module>...                what the kit may use besides itself
//   allow <module> <module>             a known exception to the kit rule
//   allow-data <module> <module>        a known exception to the rule that data uses no kit
//   never <module> <module>             the first reaches the second through no dependency,
//                                       direct or through other modules
struct ModuleManifest
{
    std::filesystem::path root;
    std::filesystem::path base;
    std::vector<std::filesystem::path> includeDirs;
    std::vector<std::filesystem::path> widgetIncludeDirs;
    std::vector<Module> modules;
    std::set<std::string> kit;
    std::set<std::string> kitUses;
    std::set<std::pair<std::string, std::string>> kitExceptions;
    std::set<std::pair<std::string, std::string>> dataExceptions;
    std::set<std::pair<std::string, std::string>> forbiddenReach;

    // Throws std::runtime_error naming the file and line of a malformed entry.
    static ModuleManifest read(const std::filesystem::path &manifest);
    void readRules(const std::filesystem::path &rules);
};

}  // namespace vorna::module_check
