#include "main.h"

#include "app_root_page.h"
#include "flavors.h"

#include "core/bloc/persisted_state_store.h"
#include "core/config/dot_env.h"
#include "core/network/api_service_v2.h"
#include "core/network/api_services.h"
#include "core/network/http_cache.h"
#include "core/network/trusted_roots_io.h"
#include "core/network/vorna_connectivity.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector.h"
#include "core/utils/get_set_storage.h"

#include <vorna/engine/app_host.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace vorna {

namespace {

// The stores and the environment, before any code reads them. False (after one clear
// line on the log) when the environment file cannot be loaded.
bool prepareStores()
{
    const QString envPath = QDir(engine::assetBundlePath()).filePath(QStringLiteral(".env"));
    try {
        DotEnv::load(envPath);
    } catch (const DotEnvLoadError &error) {
        qCritical("vorna: cannot start without the environment file: %s", error.what());
        return false;
    }
    GetSetStorage::openStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    PersistedStateStore::open(QDir(documents).filePath(QCoreApplication::applicationName()));
    return true;
}

}  // namespace

void main()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QCoreApplication::setApplicationName(QStringLiteral("vorna"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.27"));
    installTrustedRoots();
    if (!prepareStores()) {
        // Start-up ends here: the event loop, once it runs, ends with exit code 1.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
    }
    VornaConnectivity::install();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    HttpCache::setCacheDirectoryPath(cache.isEmpty() ? std::nullopt : std::optional(cache));
    if (NetworkInspector::enabledAtLaunch()) {
        ApiServiceV2::setInspectorRecorder(NetworkInspector::recorder());
        ApiServices::setSharedClient(NetworkInspector::sharedLegacyClient());
        NetworkInspector::inspector().log(
            QStringLiteral("vorna %1 started").arg(QCoreApplication::applicationVersion()));
    }
    engine::runApp(std::make_unique<AppRootPage>());
}

void main_vorna_prod()
{
    F::currentFlavor = Flavor::vornaProd;
    main();
}

}  // namespace vorna
