#pragma once

#include "core/navigation/deferred_library.h"
#include "core/navigation/route_table.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <vector>

namespace vorna {

class FeatureRegistry;

// A role library could not be used: its file is missing or no library, it lacks its entry, or
// it did not register a route declared for it.
class RoleLibraryError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A library of role pages beside the app library (`<folder>/<name>.so`), loaded on first use.
// The app declares its routes (`vorna_module(... ROLE_LIBRARY name ROLE_ROUTES path…)`); its
// entry, kEntry, registers their pages through a FeatureRegistry. Loaded once for the process
// and never unloaded.
class RoleLibrary final
{
public:
    // The entry every role library exports: `void kEntry(FeatureRegistry &)`, as the build
    // generates it (vorna_role_libraries).
    static constexpr const char *kEntry = "vorna_role_library_register";
    using Entry = void (*)(FeatureRegistry &registry);

    // The library of name, made on first use.
    static RoleLibrary &named(const QString &name);

    // The folder of the libraries: the app library's own (data/). A test may name another.
    static QString folder();
    static void setFolder(QString folder);

    const QString &name() const { return m_name; }
    QString filePath() const;

    // Declares path as a route of this library.
    void declareRoute(const QString &path);
    const std::vector<QString> &declaredRoutes() const { return m_declared; }

    // Loads the file and registers its routes unless that was done; throws RoleLibraryError.
    void load();
    bool isLoaded() const { return m_loaded; }
    // The page of path as the loaded library builds it; null before the load.
    QWidget *build(const QString &path, const RouteState &state, QWidget *parent) const;

    // Forgets the loaded library (it stays mapped), so that the next load opens the file again.
    void forgetForTesting();
    // A test that links the library's modules itself: their registration, entry, stands in for
    // the file, loaded as load() loads it; throws RoleLibraryError.
    void loadLinkedForTesting(Entry entry);

private:
    explicit RoleLibrary(QString name);
    // Registers the routes of entry, checked against the declared ones; throws RoleLibraryError.
    RouteTable routesOf(Entry entry, const std::string &named) const;

    QString m_name;
    std::vector<QString> m_declared;
    void *m_handle = nullptr;
    bool m_loaded = false;
    RouteTable m_routes;
};

// A new DeferredLibrary whose load loads the role library of name.
DeferredLibrary makeRoleLibrary(const QString &name);
// The same over the role pages ("role_pages"): the pages of dealers and their staff, loaded
// once the first screen is drawn.
DeferredLibrary makeRolePagesLibrary();
// The same over the administrators' pages ("admin_pages"), loaded on their first use alone.
DeferredLibrary makeAdminPagesLibrary();

// The route table's library of role pages. A test may put a library of its own in its place.
DeferredLibrary &routerRolePages();
// Loads the route table's role pages, not the administrators' (a dealer never loads those);
// the shell's are loaded by preloadNavBottomPages().
QCoro::Task<void> preloadRouterPages();

// The builder of a route whose page the route table's role pages make: a DeferredPage whose
// builder runs build with the routing state of the navigation.
RouteTable::Builder rolePageRoute(RouteTable::Builder build);
// The builder of a route declared for the role library of name: a DeferredPage over the route
// table's role pages whose page the library builds.
RouteTable::Builder roleLibraryRoute(const QString &name, const QString &path);

}  // namespace vorna
