/*
 * Judges the includes of a source tree by the rules of a module manifest and returns the faults as
 * text lines. The constructor indexes the listed files by module and keeps the faults of the
 * manifest itself. check() then walks the tree, resolves include lines to paths, finds the module
 * that owns each end and compares the two with the dependency, layer and kit rules. All files are
 * scanned before any include is judged, because a loop between features shows only in the complete
 * graph. A last pass over the modules uses what their headers were seen to include.
 */
#include "edge_checker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

namespace vorna::module_check {

namespace fs = std::filesystem;

namespace {

bool isHeader(const fs::path &file)
{
    return file.extension() == ".h" || file.extension() == ".hpp";
}

// check() passes over files with other extensions, so they need no owner and their own includes
// are not judged.
bool isScanned(const fs::path &file)
{
    return isHeader(file) || file.extension() == ".cpp";
}

// Compares the paths alone, without asking the file system. A file outside the folder has a
// relative path that starts with "..", and one that cannot be made relative has an empty path. The
// folder itself gives "." and counts as within.
bool within(const fs::path &file, const fs::path &folder)
{
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The folders of a path below the root: "core/widget/x.h" → {"core", "widget"}.
std::vector<std::string> foldersOf(const fs::path &file, const fs::path &root)
{
    std::vector<std::string> folders;
    for (const fs::path &part : file.lexically_relative(root).parent_path())
        folders.push_back(part.string());
    return folders;
}

// The feature of a path's folders: "features/order/api/x.h" → "order"; empty outside features.
std::string featureOf(const std::vector<std::string> &folders)
{
    // Two folders are needed, so a file directly in features/ belongs to no feature.
    return folders.size() >= 2 && folders[0] == "features" ? folders[1] : std::string();
}

// The layer of a feature's path: "features/order/data/x.h" → "data"; empty outside a
// feature's folders.
std::string layerOf(const std::vector<std::string> &folders)
{
    return featureOf(folders).empty() || folders.size() < 3 ? std::string() : folders[2];
}

// Whether file declares routes: the one place where a route's path is written.
bool declaresRoutes(const fs::path &file)
{
    const std::string name = file.filename().string();
    const std::string suffix = "_routes.h";
    // The strict comparison keeps a file named just "_routes.h" from counting.
    return name.size() > suffix.size() && name.ends_with(suffix);
}

// The lines and texts of the string literals of source, outside comments.
std::vector<std::pair<int, std::string>> stringLiterals(const std::string &source)
{
    std::vector<std::pair<int, std::string>> literals;
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '\n') {
            ++line;
        } else if (c == '/' && next == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            // Steps back to just before the line break, so that the outer loop lands on it and
            // counts the line.
            --i;
        } else if (c == '/' && next == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i)
                line += source[i] == '\n';
            // i stands on the '*' of the closing mark; this moves it to the '/', which the outer
            // loop then steps over.
            ++i;
        } else if (c == '"' || c == '\'') {
            const int startLine = line;
            std::string text;
            // Character literals are walked through like strings, though only strings are kept.
            // Otherwise the quote in '"' would open a string and shift everything after it.
            for (++i; i < source.size() && source[i] != c && source[i] != '\n'; ++i) {
                // Takes the backslash here and the escaped character below, so an escaped quote
                // does not end the literal. The text keeps its escapes as written.
                if (source[i] == '\\' && i + 1 < source.size())
                    text += source[i++];
                text += source[i];
            }
            if (c == '"')
                literals.emplace_back(startLine, text);
        }
    }
    return literals;
}

// For each edge of the graph that lies on a loop, the loop it closes: "a -> b -> a".
std::map<std::pair<std::string, std::string>, std::string>
loopsOf(const std::map<std::string, std::set<std::string>> &graph)
{
    std::map<std::pair<std::string, std::string>, std::string> loops;
    for (const auto &[from, targets] : graph) {
        for (const std::string &to : targets) {
            // The shortest way back from `to` to `from`, breadth first.
            std::map<std::string, std::string> cameFrom{{to, std::string()}};
            std::vector<std::string> pending{to};
            // pending is a queue read by index, because push_back may move its elements while the
            // loop runs. The search ends as soon as from has been reached.
            for (std::size_t next = 0; next < pending.size() && !cameFrom.contains(from); ++next) {
                const auto out = graph.find(pending[next]);
                if (out == graph.end())
                    continue;
                // A name already met is not entered again. That keeps its first, shortest
                // predecessor and lets the search end in a graph with loops.
                for (const std::string &step : out->second)
                    if (cameFrom.emplace(step, pending[next]).second)
                        pending.push_back(step);
            }
            if (!cameFrom.contains(from))
                continue;
            // Walks back from `from` to `to`, so way is in reverse order. With edges a -> b, b ->
            // c and c -> a, the edge from a to b gives way {a, c, b}, and the text becomes "a -> b
            // -> c -> a".
            std::vector<std::string> way{from};
            for (std::string at = from; at != to; at = cameFrom.at(at))
                way.push_back(cameFrom.at(at));
            std::string text = from;
            for (auto step = way.rbegin(); step != way.rend(); ++step)
                text += " -> " + *step;
            loops[{from, to}] = text;
        }
    }
    return loops;
}

}  // namespace

EdgeChecker::EdgeChecker(ModuleManifest manifest)
    : m_manifest(std::move(manifest))
{
    // m_listed keeps pointers to the modules inside m_manifest, so this loop must run over the
    // member and not the moved-from parameter. The module list must stay unchanged from here on,
    // or the pointers would dangle.
    for (const Module &module : m_manifest.modules) {
        for (const fs::path &file : module.files) {
            // emplace keeps the first module that lists a file, and that module stays the owner. A
            // module that lists the same file twice causes no fault.
            const auto [at, added] = m_listed.emplace(file, &module);
            if (!added && at->second != &module)
                m_setupFaults.push_back(shown(file) + ": listed by both " + at->second->name +
                                        " and " + module.name);
        }
    }
    // Collects the names used by the kit rules, the exceptions and the forbidden pairs. A name
    // that matches no module would otherwise make its rule silently do nothing. The set reports
    // each such name once.
    std::set<std::string> named(m_manifest.kit);
    named.insert(m_manifest.kitUses.begin(), m_manifest.kitUses.end());
    for (const auto &exceptions :
         {m_manifest.kitExceptions, m_manifest.dataExceptions, m_manifest.forbiddenReach})
        for (const auto &[from, to] : exceptions)
            named.insert({from, to});
    for (const std::string &name : named)
        if (!moduleNamed(name))
            m_setupFaults.push_back("the rules name " + name + ", which is no module");
}

// Returns null for an unknown name. The pointer leads into m_manifest, so check() can compare
// modules by address.
const Module *EdgeChecker::moduleNamed(const std::string &name) const
{
    const auto found = std::find_if(m_manifest.modules.begin(), m_manifest.modules.end(),
                                    [&](const Module &m) { return m.name == name; });
    return found == m_manifest.modules.end() ? nullptr : &*found;
}

// A listed file belongs to the module that lists it; a header to the module that lists a
// source of the same name beside it; any other file under the root to the one module
// declared in its nearest folder that declares modules.
const Module *EdgeChecker::ownerOf(const fs::path &file) const
{
    if (const auto listed = m_listed.find(file); listed != m_listed.end())
        return listed->second;
    // The folder and the stem must match, but the extension is not compared: a listed card.cpp
    // also claims the card.h beside it.
    for (const auto &[path, module] : m_listed)
        if (path.parent_path() == file.parent_path() && path.stem() == file.stem())
            return module;
    if (!within(file, m_manifest.root))
        return nullptr;
    // Climbs from the file's folder up to the root. A folder that declares several modules ends
    // the search with null, since none of them can be preferred; a parent folder's module does not
    // take over.
    for (fs::path folder = file.parent_path(); within(folder, m_manifest.root.parent_path());
         folder = folder.parent_path()) {
        std::vector<const Module *> declared;
        // A preview module owns only the files it lists and their headers.
        for (const Module &module : m_manifest.modules)
            if (module.folder == folder && !module.preview)
                declared.push_back(&module);
        if (!declared.empty())
            return declared.size() == 1 ? declared.front() : nullptr;
        if (folder == m_manifest.root)
            break;
    }
    return nullptr;
}

std::optional<fs::path> EdgeChecker::resolve(const fs::path &from, const std::string &name,
                                             bool quoted) const
{
    // Generated files count before they are generated: the manifest lists them.
    const auto present = [&](const fs::path &path) {
        return m_listed.contains(path) || fs::is_regular_file(path);
    };
    // Only a quoted name is first looked up beside the including file. After that both forms go
    // through the include folders in the manifest's order, and the first hit wins.
    if (quoted) {
        // The normal form removes parts such as "..", so that the path can equal a key of
        // m_listed.
        const fs::path beside = (from.parent_path() / name).lexically_normal();
        if (present(beside))
            return beside;
    }
    for (const fs::path &folder : m_manifest.includeDirs) {
        const fs::path candidate = (folder / name).lexically_normal();
        if (present(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::vector<EdgeChecker::Include> EdgeChecker::includesOf(const fs::path &file) const
{
    // Group 1 is the opening mark, which tells the quoted form from the angle form; group 2 is the
    // name. Being static, the expression is compiled only once.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, directive))
            continue;
        // An include that resolves to no path, such as a system header outside the include
        // folders, is dropped and takes no part in the module rules.
        if (const auto target = resolve(file, match[2].str(), match[1].str() == "\""))
            includes.push_back({number, *target});
    }
    return includes;
}

// Follows PUBLIC dependencies to any depth. A name is queued only when it is new, so a cycle
// cannot keep the loop running. The given name and those it leads to must be names of modules,
// because the lookup result is used directly.
std::set<std::string> EdgeChecker::publicReach(const std::string &module) const
{
    std::set<std::string> reached;
    std::vector<std::string> pending{module};
    while (!pending.empty()) {
        const Module *current = moduleNamed(pending.back());
        pending.pop_back();
        for (const std::string &next : current->publicDepends)
            if (reached.insert(next).second)
                pending.push_back(next);
    }
    // A cycle may have led back to the start. Callers that want the module itself in the set add
    // it.
    reached.erase(module);
    return reached;
}

// The modules whose files this module may include: itself, its direct dependencies of both kinds,
// and what those pass on as PUBLIC. If a depends on b, and b has c PUBLIC and d private, the reach
// of a is {a, b, c}.
std::set<std::string> EdgeChecker::reach(const Module &module) const
{
    std::set<std::string> reached{module.name};
    for (const auto &depends : {module.privateDepends, module.publicDepends}) {
        for (const std::string &direct : depends) {
            reached.insert(direct);
            const std::set<std::string> further = publicReach(direct);
            reached.insert(further.begin(), further.end());
        }
    }
    return reached;
}

// Gives the path relative to the manifest's base, with forward slashes on every platform. Where no
// relative path exists, the path stays as it is.
std::string EdgeChecker::shown(const fs::path &file) const
{
    return file.lexically_proximate(m_manifest.base).generic_string();
}

// The rules are tested independently, so one include can break several. If
// features/cart/data/a.cpp includes features/order/presentation/b.h, it gets two faults: the
// target is outside the api/ of another feature, and data includes presentation.
std::vector<std::string> EdgeChecker::layerFaults(const fs::path &from, const fs::path &to) const
{
    const std::vector<std::string> source = foldersOf(from, m_manifest.root);
    const std::vector<std::string> target = foldersOf(to, m_manifest.root);
    std::vector<std::string> faults;
    if (!source.empty() && source[0] == "core" && !target.empty() && target[0] == "features")
        faults.push_back("core never includes features");
    const std::string sourceFeature = featureOf(source);
    const std::string targetFeature = featureOf(target);
    // A header directly in the other feature's folder has an empty layer, so it is refused as
    // well.
    if (!sourceFeature.empty() && !targetFeature.empty() && sourceFeature != targetFeature &&
        layerOf(target) != "api")
        faults.push_back("a feature includes only the api/ of another feature");
    if (!sourceFeature.empty() && layerOf(target) == "presentation" &&
        (layerOf(source) == "data" || layerOf(source) == "domain"))
        faults.push_back("a feature's " + layerOf(source) + " never includes presentation");
    return faults;
}

// The shortest way of dependencies, private or public, from one module to another:
// "a -> b -> c"; none when from does not reach to.
std::optional<std::string> EdgeChecker::wayBetween(const std::string &from,
                                                   const std::string &to) const
{
    // Maps each module to the one it was reached from. The start has an empty predecessor, which
    // ends the walk back below.
    std::map<std::string, std::string> cameFrom{{from, std::string()}};
    std::vector<std::string> pending{from};
    for (std::size_t next = 0; next < pending.size() && !cameFrom.contains(to); ++next) {
        const Module *module = moduleNamed(pending[next]);
        if (!module)
            continue;
        // Private dependencies are followed at every step, unlike in reach(), so a forbidden
        // module is found however deep it lies.
        for (const auto &depends : {module->privateDepends, module->publicDepends})
            for (const std::string &step : depends)
                if (cameFrom.emplace(step, pending[next]).second)
                    pending.push_back(step);
    }
    if (!cameFrom.contains(to))
        return std::nullopt;
    std::string text = to;
    for (std::string at = cameFrom.at(to); !at.empty(); at = cameFrom.at(at))
        text = at + " -> " + text;
    return text;
}

// An empty result means no fault. That holds when from is outside the kit, when to is in the kit
// or open to all of it, and when the exact pair is an exception.
std::string EdgeChecker::kitFault(const std::string &from, const std::string &to) const
{
    if (!m_manifest.kit.contains(from) || m_manifest.kit.contains(to) ||
        m_manifest.kitUses.contains(to) || m_manifest.kitExceptions.contains({from, to}))
        return {};
    return "kit module " + from + " uses " + to + ", which is neither kit nor allowed to it";
}

// A data module is bound as a whole, wherever its files lie. In other modules the file's own
// folder decides, so one module can hold both bound and free files.
bool EdgeChecker::usesNoWidgets(const fs::path &file, const Module &owner) const
{
    if (owner.data)
        return true;
    const std::string layer = layerOf(foldersOf(file, m_manifest.root));
    return layer == "data" || layer == "domain";
}

// The includes of Qt's Gui and Widgets headers in file, by either form (<QWidget> or
// <QtWidgets/QWidget>).
std::vector<std::string> EdgeChecker::widgetFaults(const fs::path &file) const
{
    static const std::regex directive(R"(^\s*#\s*include\s*<([^>]+)>)");
    std::vector<std::string> faults;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, directive))
            continue;
        const fs::path name(match[1].str());
        const bool widgets =
            std::any_of(m_manifest.widgetIncludeDirs.begin(), m_manifest.widgetIncludeDirs.end(),
                        [&](const fs::path &folder) {
                            // The first test catches <QtWidgets/QWidget> by its folder name, even
                            // if no such file exists. The second catches <QWidget> by finding that
                            // file in one of the widget folders.
                            return *name.begin() == folder.filename() ||
                                   (!name.has_parent_path() && fs::is_regular_file(folder / name));
                        });
        if (widgets)
            faults.push_back(shown(file) + ":" + std::to_string(number) + ": includes <" +
                             name.generic_string() + ">: data and domain use no widgets");
    }
    return faults;
}

std::vector<std::string> EdgeChecker::routeLiteralFaults(const fs::path &file) const
{
    // Matches "/SomePage", "/SomePage?id=1" and "/SomePage/x", but not "/home" or "/", because a
    // capital letter must follow the slash.
    static const std::regex routePath("^/[A-Z][A-Za-z0-9]*([?/].*)?$");
    std::vector<std::string> faults;
    if (declaresRoutes(file))
        return faults;
    std::ifstream in(file, std::ios::binary);
    // Reads the file whole and not line by line, because a block comment can span lines.
    const std::string source((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    for (const auto &[line, text] : stringLiterals(source)) {
        if (std::regex_match(text, routePath))
            faults.push_back(shown(file) + ":" + std::to_string(line) + ": the route path \"" +
                             text +
                             "\" is written outside a route declaration (declare the Route "
                             "once in a *_routes.h file and use it)");
    }
    return faults;
}

std::vector<std::string> EdgeChecker::check() const
{
    // A set keeps the lines sorted and drops repeated ones, whichever rule finds them.
    std::set<std::string> faults(m_setupFaults.begin(), m_setupFaults.end());
    std::map<std::string, std::set<std::string>> reaches;
    std::map<std::string, std::set<std::string>> publicSides;
    // Worked out once per module, since the loop over the includes looks these sets up again and
    // again. publicReach leaves the module itself out, so it is added here: a header may include
    // its own module.
    for (const Module &module : m_manifest.modules) {
        reaches[module.name] = reach(module);
        publicSides[module.name] = publicReach(module.name);
        publicSides[module.name].insert(module.name);
    }
    // The modules each module's headers include, for the PUBLIC dependencies that no header
    // needs.
    std::map<std::string, std::set<std::string>> headerUses;

    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(m_manifest.root))
        if (entry.is_regular_file() && isScanned(entry.path()))
            files.push_back(entry.path().lexically_normal());
    std::sort(files.begin(), files.end());

    // Every file's includes, and the features that include each other's files.
    std::vector<std::pair<fs::path, std::vector<Include>>> scanned;
    std::map<std::string, std::set<std::string>> featureGraph;
    for (const fs::path &file : files) {
        scanned.emplace_back(file, includesOf(file));
        // Previews join features for a picture, as the root does: no edge between features.
        if (const Module *owner = ownerOf(file); owner && owner->preview)
            continue;
        const std::string from = featureOf(foldersOf(file, m_manifest.root));
        for (const Include &include : scanned.back().second) {
            const std::string to = featureOf(foldersOf(include.target, m_manifest.root));
            // Only edges between two different features enter the graph, so includes within a
            // feature never count as a loop.
            if (!from.empty() && !to.empty() && from != to)
                featureGraph[from].insert(to);
        }
    }
    const auto loops = loopsOf(featureGraph);

    for (const auto &[file, includes] : scanned) {
        const Module *owner = ownerOf(file);
        // Without an owner there are no dependencies to compare with, so the file gets this one
        // fault and its includes are not judged.
        if (!owner) {
            faults.insert(shown(file) + ": belongs to no module (list it in the SOURCES or "
                                        "HEADERS of the module it belongs to)");
            continue;
        }
        const std::vector<std::string> literals = routeLiteralFaults(file);
        faults.insert(literals.begin(), literals.end());
        const bool noWidgets = usesNoWidgets(file, *owner);
        if (noWidgets) {
            const std::vector<std::string> widgets = widgetFaults(file);
            faults.insert(widgets.begin(), widgets.end());
        }
        const std::string fromFeature = featureOf(foldersOf(file, m_manifest.root));
        for (const Include &include : includes) {
            std::vector<std::string> why;
            if (!owner->preview) {
                why = layerFaults(file, include.target);
                const std::string toFeature = featureOf(foldersOf(include.target, m_manifest.root));
                // Every include on a looping edge gets the fault, with the whole loop in its text,
                // so each place that could be cut is listed.
                if (const auto loop = loops.find({fromFeature, toFeature}); loop != loops.end())
                    why.push_back("features never include each other: " + loop->second);
            }
            const Module *target = ownerOf(include.target);
            // Applies even where the module declares the dependency on the kit; only an exception
            // for this exact pair lifts it.
            if (noWidgets && target && m_manifest.kit.contains(target->name) &&
                !m_manifest.dataExceptions.contains({owner->name, target->name}))
                why.push_back("data and domain use no widgets, and " + target->name +
                              " is the kit");
            // An include within one module needs no dependency. For the others the missing
            // dependency is reported first, and the PUBLIC question arises only for a header whose
            // module does depend on the target.
            if (target && target != owner) {
                if (!reaches[owner->name].contains(target->name))
                    why.push_back(owner->name + " does not depend on " + target->name);
                else if (isHeader(file) && !publicSides[owner->name].contains(target->name))
                    why.push_back("a header of " + owner->name + " exposes " + target->name +
                                  ", which is not among its PUBLIC dependencies");
                if (const std::string kit = kitFault(owner->name, target->name); !kit.empty())
                    why.push_back(kit);
            }
            // Must come before the early continue below, since it is mostly includes without
            // faults that show a PUBLIC dependency to be needed.
            if (target && isHeader(file))
                headerUses[owner->name].insert(target->name);
            if (why.empty())
                continue;
            std::string line = shown(file) + ":" + std::to_string(include.line) + ": includes " +
                               shown(include.target) + ": ";
            for (std::size_t i = 0; i < why.size(); ++i)
                line += (i ? "; " : "") + why[i];
            faults.insert(line);
        }
    }

    for (const Module &module : m_manifest.modules) {
        for (const auto &depends : {module.privateDepends, module.publicDepends}) {
            for (const std::string &dependency : depends) {
                // The names of dependencies must be modules here too, as the lookup result is used
                // directly.
                if (!module.preview && moduleNamed(dependency)->preview)
                    faults.insert(shown(module.folder / "CMakeLists.txt") + ": " + module.name +
                                  " depends on " + dependency +
                                  ", a preview module, which only the render tool links");
                if (module.data && !moduleNamed(dependency)->data)
                    faults.insert(shown(module.folder / "CMakeLists.txt") + ": " + module.name +
                                  " is a data module and depends on " + dependency +
                                  ", which is not one");
            }
        }
        for (const std::string &dependency : module.publicDepends) {
            // A dependency also counts as needed when a header uses only what it passes on. If a
            // has b PUBLIC and b has c PUBLIC, a header of a that includes only c justifies b.
            std::set<std::string> offered = publicReach(dependency);
            offered.insert(dependency);
            const std::set<std::string> &used = headerUses[module.name];
            const bool needed = std::any_of(offered.begin(), offered.end(),
                                            [&](const auto &m) { return used.contains(m); });
            if (!needed)
                faults.insert(shown(module.folder / "CMakeLists.txt") + ": " + module.name +
                              " depends on " + dependency +
                              " PUBLIC, but none of its headers includes it");
        }
    }
    for (const auto &[from, to] : m_manifest.forbiddenReach) {
        const Module *module = moduleNamed(from);
        // An unknown name gives a null module and is skipped here; the constructor has already
        // recorded it as a fault.
        if (const std::optional<std::string> way = wayBetween(from, to); module && way)
            faults.insert(shown(module->folder / "CMakeLists.txt") + ": " + from + " reaches " +
                          to + " (" + *way + "), which the rules forbid");
    }
    return {faults.begin(), faults.end()};
}

}  // namespace vorna::module_check
