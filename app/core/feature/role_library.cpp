/*
 * Loads page libraries from shared objects on demand and builds their pages by route path. A route
 * from roleLibraryRoute shows a DeferredPage, whose DeferredLibrary runs RoleLibrary::load; after
 * that, build looks the path up in the routes the library registered. Libraries and their deferred
 * loaders are kept by name in process-wide maps without locks. Paths must be declared before the
 * load, which checks them against what the library offers.
 */
#include "role_library.h"

#include "feature_registry.h"

#include "core/navigation/deferred_page.h"
#include "core/navigation/route_error_page.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <memory>

namespace vorna {

namespace {

const QString kRolePagesName = QStringLiteral("role_pages");
const QString kAdminPagesName = QStringLiteral("admin_pages");

// Entries are not removed, so a reference from RoleLibrary::named stays valid for the rest of the
// process.
std::map<QString, std::unique_ptr<RoleLibrary>> &roleLibraries()
{
    static std::map<QString, std::unique_ptr<RoleLibrary>> libraries;
    return libraries;
}

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

// The file that holds this code: the app library, or a test program.
QByteArray ownFile()
{
    // Looks up the function's own address to learn which loaded file contains it.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ownFile), &info) == 0 || !info.dli_fname)
        return QByteArray();
    return QByteArray(info.dli_fname);
}

// A role library resolves what it uses from the app library, which the engine opened for
// itself alone: the symbols of the file that holds this code become visible to later loads
// (a program's are already). It stays open, as the engine keeps it.
void shareOwnSymbols()
{
    const QByteArray file = ownFile();
    // RTLD_NOLOAD opens nothing new; it only raises the file already in memory to RTLD_GLOBAL. A
    // failure is ignored here and would show up in the dlopen that follows in load.
    if (!file.isEmpty())
        static_cast<void>(dlopen(file.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL));
}

std::map<QString, DeferredLibrary> &routerLibraries()
{
    static std::map<QString, DeferredLibrary> libraries;
    return libraries;
}

// Routes that name the same library get the same DeferredLibrary, made on first use.
DeferredLibrary &routerLibrary(const QString &name)
{
    auto &libraries = routerLibraries();
    auto found = libraries.find(name);
    if (found == libraries.end())
        found = libraries.emplace(name, makeRoleLibrary(name)).first;
    return found->second;
}

}  // namespace

RoleLibrary::RoleLibrary(QString name)
    : m_name(std::move(name))
{}

RoleLibrary &RoleLibrary::named(const QString &name)
{
    auto &libraries = roleLibraries();
    auto found = libraries.find(name);
    if (found == libraries.end())
        found = libraries.emplace(name, std::unique_ptr<RoleLibrary>(new RoleLibrary(name))).first;
    return *found->second;
}

QString RoleLibrary::folder()
{
    // Unless setFolder chose one, the folder is that of the file holding this code. The result is
    // kept, and setting an empty folder makes the next call work it out again.
    if (chosenFolder().isEmpty())
        chosenFolder() = QFileInfo(QFile::decodeName(ownFile())).absolutePath();
    return chosenFolder();
}

void RoleLibrary::setFolder(QString folder)
{
    chosenFolder() = std::move(folder);
}

QString RoleLibrary::filePath() const
{
    return QDir(folder()).filePath(m_name + QStringLiteral(".so"));
}

void RoleLibrary::declareRoute(const QString &path)
{
    // A repeated path is kept once, so routes can be added to more than one table.
    if (std::find(m_declared.begin(), m_declared.end(), path) == m_declared.end())
        m_declared.push_back(path);
}

void RoleLibrary::load()
{
    // m_loaded is set only at the very end, so a load that threw can be tried again.
    if (m_loaded)
        return;
    const QString path = filePath();
    const std::string named = path.toStdString();
    // Tested apart from dlopen so that a missing file gets its own message.
    if (!QFileInfo(path).isFile())
        throw RoleLibraryError("no role library at " + named);
    // Must come before the dlopen below: RTLD_NOW resolves the library's functions at once and
    // fails if the app's symbols are not visible yet.
    shareOwnSymbols();
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, and building a string from null is undefined, hence the
        // fallback text.
        const char *error = dlerror();
        throw RoleLibraryError("cannot load " + named + ": " + (error ? error : "unknown error"));
    }
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntry));
    if (!entry) {
        dlclose(handle);
        throw RoleLibraryError(named + " has no entry " + kEntry);
    }
    try {
        m_routes = routesOf(entry, named);
    } catch (const RoleLibraryError &) {
        // By now the registry and table inside routesOf are gone through unwinding. That order
        // matters, as their builders may hold code from the library that dlclose unmaps.
        dlclose(handle);
        throw;
    }
    // Never unloaded: its pages and the values they made live until the process ends.
    m_handle = handle;
    m_loaded = true;
}

// Runs the same checks on an entry linked into the program, with no file and no handle; it
// replaces the routes even when already loaded.
void RoleLibrary::loadLinkedForTesting(Entry entry)
{
    m_routes = routesOf(entry, m_name.toStdString());
    m_loaded = true;
}

// Collects the routes in local objects and returns them only when all checks pass, so a throw
// leaves m_routes unchanged. If "/a" was declared and the entry registers only "/b", it throws and
// names "/a".
RouteTable RoleLibrary::routesOf(Entry entry, const std::string &named) const
{
    FeatureRegistry registry;
    entry(registry);
    if (!registry.registersRoutesOnly())
        throw RoleLibraryError(named + " registers more than routes");
    RouteTable routes;
    registry.addRoutesTo(routes);
    for (const QString &declared : m_declared) {
        if (!routes.contains(declared))
            throw RoleLibraryError(named + " has no page for " + declared.toStdString());
    }
    return routes;
}

QWidget *RoleLibrary::build(const QString &path, const RouteState &state, QWidget *parent) const
{
    // Null before the load as well as for an unknown path; roleLibraryRoute turns a null page into
    // an error page.
    const RouteTable::Builder *builder = m_loaded ? m_routes.find(path) : nullptr;
    return builder ? (*builder)(state, parent) : nullptr;
}

void RoleLibrary::forgetForTesting()
{
    // Drops the handle without dlclose, so code still in use stays mapped. Declared paths are kept
    // for the next load.
    m_handle = nullptr;
    m_loaded = false;
    m_routes = RouteTable();
}

DeferredLibrary makeRoleLibrary(const QString &name)
{
    return DeferredLibrary([name]() -> QCoro::Task<void> {
        // The library is looked up by name when the load runs, and an error from load reaches
        // whoever awaits the task.
        RoleLibrary::named(name).load();
        co_return;
    });
}

DeferredLibrary makeRolePagesLibrary()
{
    return makeRoleLibrary(kRolePagesName);
}

DeferredLibrary makeAdminPagesLibrary()
{
    return makeRoleLibrary(kAdminPagesName);
}

DeferredLibrary &routerRolePages()
{
    return routerLibrary(kRolePagesName);
}

QCoro::Task<void> preloadRouterPages()
{
    // Covers the role pages alone; the admin pages are not loaded ahead here.
    QCoro::Task<void> preload = DeferredLibrary::preloadAll({routerRolePages()});
    co_await preload;
}

RouteTable::Builder rolePageRoute(RouteTable::Builder build)
{
    return [build = std::move(build)](const RouteState &state, QWidget *parent) -> QWidget * {
        return new DeferredPage(
            routerRolePages(), [build, state](QWidget *page) { return build(state, page); },
            parent);
    };
}

RouteTable::Builder roleLibraryRoute(const QString &name, const QString &path)
{
    return [name, path](const RouteState &state, QWidget *parent) -> QWidget * {
        // Both the deferred loader and the later build go by the same name, so the page comes from
        // the library that was just loaded.
        return new DeferredPage(
            routerLibrary(name),
            [name, path, state](QWidget *page) -> QWidget * {
                // A library in the place of this one (a test's) may lack the page.
                if (QWidget *built = RoleLibrary::named(name).build(path, state, page))
                    return built;
                return new RouteErrorPage(path, page);
            },
            parent);
    };
}

}  // namespace vorna
