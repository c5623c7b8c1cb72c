/*
 * Parses the checker's two text inputs into one ModuleManifest: the tab-separated manifest creates
 * the object, and the rules file, where there is one, adds to its sets. Both readers go line by
 * line, match the first field together with the number of fields after it, and throw on a line
 * that fits no entry, so a mistyped entry ends the run instead of silently losing an edge. A
 * module line has to come before the file, data, preview and dependency lines that name it first;
 * the target of a dependency may be declared later.
 */
#include "module_manifest.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorna::module_check {

namespace fs = std::filesystem;

namespace {

// Drops empty fields, so "file", "core" and an empty third field count as two fields and fail the
// reader's size check instead of giving an empty path.
std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        if (!field.empty())
            fields.push_back(field);
    return fields;
}

std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> fields;
    // Without a "#", find returns npos and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;)
        fields.push_back(word);
    return fields;
}

[[noreturn]] void fail(const fs::path &file, int line, const std::string &what)
{
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
}

std::ifstream open(const fs::path &file)
{
    // A stream does not throw when opening fails, so its state is tested here; otherwise an absent
    // file would read like an empty one.
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    return in;
}

}  // namespace

ModuleManifest ModuleManifest::read(const fs::path &manifest)
{
    ModuleManifest result;
    // Made absolute first because the parent of a bare file name is empty. Joining with an
    // absolute entry yields that entry unchanged.
    const fs::path here = fs::absolute(manifest).parent_path();
    const auto path = [&](const std::string &text) { return (here / text).lexically_normal(); };
    // The reference points into result.modules and may dangle once another module line grows the
    // vector, so callers use it at once.
    const auto module = [&](const std::string &name, int number) -> Module & {
        const auto found = std::find_if(result.modules.begin(), result.modules.end(),
                                        [&](const Module &m) { return m.name == name; });
        if (found == result.modules.end())
            fail(manifest, number, "module " + name + " is not declared");
        return *found;
    };
    std::ifstream in = open(manifest);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> f = split(line, '\t');
        if (f.empty())
            continue;
        const std::string &kind = f[0];
        if ((kind == "root" || kind == "base" || kind == "include" || kind == "widget-include") &&
            f.size() == 2) {
            if (kind == "root")
                result.root = path(f[1]);
            else if (kind == "base")
                result.base = path(f[1]);
            else if (kind == "include")
                result.includeDirs.push_back(path(f[1]));
            else
                result.widgetIncludeDirs.push_back(path(f[1]));
        } else if (kind == "module" && f.size() == 3) {
            Module declared;
            declared.name = f[1];
            declared.folder = path(f[2]);
            result.modules.push_back(std::move(declared));
        } else if (kind == "data" && f.size() == 2) {
            module(f[1], number).data = true;
        } else if (kind == "preview" && f.size() == 2) {
            module(f[1], number).preview = true;
        } else if (kind == "file" && f.size() == 3) {
            module(f[1], number).files.push_back(path(f[2]));
        } else if ((kind == "private" || kind == "public") && f.size() == 3) {
            Module &m = module(f[1], number);
            (kind == "private" ? m.privateDepends : m.publicDepends).push_back(f[2]);
        } else {
            fail(manifest, number, "unknown entry \"" + line + "\"");
        }
    }
    // From here on number is the last line read, so these errors point at the end of the manifest.
    if (result.root.empty())
        fail(manifest, number, "no root");
    if (result.base.empty())
        result.base = result.root;
    // Dependency names are checked after the loop so that a module may name one declared further
    // down; the lookup is made for its throw alone.
    for (const Module &m : result.modules)
        for (const auto &depends : {m.privateDepends, m.publicDepends})
            for (const std::string &name : depends)
                module(name, number);
    return result;
}

void ModuleManifest::readRules(const fs::path &rules)
{
    std::ifstream in = open(rules);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::vector<std::string> f = words(line);
        if (f.empty())
            continue;
        // A copy, not a reference: the erase below moves the first argument into f[0].
        const std::string kind = f[0];
        f.erase(f.begin());
        if (kind == "kit" && !f.empty())
            kit.insert(f.begin(), f.end());
        else if (kind == "kit-uses" && !f.empty())
            kitUses.insert(f.begin(), f.end());
        else if (kind == "allow" && f.size() == 2)
            kitExceptions.insert({f[0], f[1]});
        else if (kind == "allow-data" && f.size() == 2)
            dataExceptions.insert({f[0], f[1]});
        else if (kind == "never" && f.size() == 2)
            forbiddenReach.insert({f[0], f[1]});
        else
            fail(rules, number, "unknown rule \"" + line + "\"");
    }
}

}  // namespace vorna::module_check
