#include "main.h"

#include "flavors.h"
#include "my_app.h"

#include "features/ad/data/models/house_ads.h"

#include "core/auth/impersonation.h"
#include "core/bloc/device_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/persisted_state_store.h"
#include "core/config/dot_env.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/feature/role_library.h"
#include "core/navigation/nav_bottom.h"
#include "core/network/api_service_v2.h"
#include "core/network/api_services.h"
#include "core/network/http_cache.h"
#include "core/network/network_stack.h"
#include "core/network/trusted_roots_io.h"
#include "core/network/vorna_connectivity.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector.h"
#include "core/notifications/notification_service.h"
#include "core/notifications/reminder_scheduler.h"
#include "core/text/cus_text_style.h"
#include "core/text/font_loader.h"
#include "core/utils/background_pool.h"
#include "core/utils/get_set_storage.h"

#include <nlohmann/json.hpp>

#include <vorna/channel_names.h>
#include <vorna/engine/app_host.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/startup_trace.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <ctime>
#include <stdexcept>

namespace vorna {

namespace {

// What the side-by-side tasks find for the later steps.
struct StartValues
{
    std::optional<QString> cacheDirectory;
    QString documentsDirectory;
};

QCoro::Task<void> findCacheDirectory(StartValues &values)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        values.cacheDirectory = cache;
    co_return;
}

QCoro::Task<void> loadEnvironment()
{
    try {
        DotEnv::load(QDir(engine::assetBundlePath()).filePath(QStringLiteral(".env")));
    } catch (const DotEnvLoadError &error) {
        throw std::runtime_error(std::string("cannot start without the environment file: ") +
                                 error.what());
    }
    co_return;
}

QCoro::Task<void> openKeyValueStore()
{
    GetSetStorage::openStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    co_return;
}

// The device's zone as the local zone; "UTC" when it cannot be read or is unknown.
QCoro::Task<void> initTimezone()
{
    QByteArray zone = QByteArrayLiteral("UTC");
    try {
        engine::MethodChannel channel(QString::fromLatin1(channels::kLocalTimezone),
                                      engine::ChannelSide::App);
        const nlohmann::ordered_json answer =
            co_await channel.invokeMethod(QStringLiteral("getLocalTimezone"));
        if (answer.is_string()) {
            const QByteArray id = QByteArray::fromStdString(answer.get<std::string>());
            if (QTimeZone::isTimeZoneIdAvailable(id))
                zone = id;
        }
    } catch (...) {
        // The device's zone stays unknown: local time is UTC.
    }
    qputenv("TZ", zone);
    tzset();
}

QCoro::Task<void> findDocumentsDirectory(StartValues &values)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        throw std::runtime_error("no documents folder");
    values.documentsDirectory = QDir(documents).filePath(QCoreApplication::applicationName());
    co_return;
}

// The device's accessibility settings for the first screen, and their changes after it.
QCoro::Task<void> followDeviceSettings()
{
    static auto *settings = new DeviceSettings;
    co_await settings->follow();
}

QCoro::Task<void> initNotifications()
{
    co_await NotificationService().initNotification();
}

// Runs a task, turning its failure into one line naming the step.
QCoro::Task<void> step(const char *name, QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        throw std::runtime_error(std::string(name) + ": " + error.what());
    }
}

// The role pages of the route table and of the shell, loaded once the first screen is
// drawn. A failure is said here; a role page then shows its error card with Retry.
QCoro::Task<void> preloadRolePages()
{
    std::vector<QCoro::Task<void>> preloads;
    preloads.push_back(preloadRouterPages());
    preloads.push_back(preloadNavBottomPages());
    for (QCoro::Task<void> &preload : preloads) {
        try {
            co_await std::move(preload);
        } catch (const std::exception &error) {
            qWarning("vorna: role pages not loaded: %s", error.what());
        }
    }
}

QCoro::Task<void> rearmReminder()
{
    try {
        if (GetSetStorage().getReminderEnabled())
            co_await ReminderScheduler().scheduleFromStored();
    } catch (...) {
        // The reminder stays as it was.
    }
}

// The first argument with a scheme that is no option: the link of a launch from a link.
std::optional<QString> startLink(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')) &&
            !QUrl(argument, QUrl::StrictMode).scheme().isEmpty())
            return argument;
    }
    return std::nullopt;
}

QCoro::Task<void> startUp(QStringList arguments)
{
    StartValues values;
    try {
        // Step 4: side by side, joined before step 5.
        std::vector<QCoro::Task<void>> tasks;
        tasks.push_back(step("cache folder", findCacheDirectory(values)));
        tasks.push_back(step("environment", loadEnvironment()));
        tasks.push_back(step("key-value store", openKeyValueStore()));
        tasks.push_back(step("time zone", initTimezone()));
        tasks.push_back(step("device settings", followDeviceSettings()));
        tasks.push_back(step("documents folder", findDocumentsDirectory(values)));
        tasks.push_back(step("local notifications", initNotifications()));
        for (QCoro::Task<void> &task : tasks)
            co_await std::move(task);
        VornaConnectivity::install();
        HttpCache::setCacheDirectoryPath(values.cacheDirectory);
        PersistedStateStore::open(values.documentsDirectory);
        // A session signed in as another user goes on: its banner shows on the first page.
        Impersonation::restore();
    } catch (const std::exception &error) {
        qCritical("vorna: start-up failed: %s", error.what());
        // A failure found before the event loop runs ends it as soon as it starts.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        co_return;
    }
    // Carousels made before the lookup ends show the generic fallback banners.
    launch(detectBundledHouseAds());
    if (NetworkInspector::enabledAtLaunch()) {
        ApiServiceV2::setInspectorRecorder(NetworkInspector::recorder());
        ApiServices::setSharedClient(NetworkInspector::sharedLegacyClient());
        NetworkInspector::inspector().log(
            QStringLiteral("vorna %1 started").arg(QCoreApplication::applicationVersion()));
    }
    // After the first frame: nothing before it writes to disk or waits for the network.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { launch(rearmReminder()); });
    engine::afterFirstScreen([] { launch(preloadRolePages()); });
    DeepLinkInbox::listen();
    if (const std::optional<QString> link = startLink(arguments))
        DeepLinkInbox::deliver(*link);
    // The splash's two faces, the first the root draws: registered now, so that the steps
    // above run while the engine's worker reads the font configuration.
    engine::waitForFontConfiguration();
    loadFirstScreenTextFonts(engine::assetBundlePath());
    engine::markStartupPhase("text fonts loaded");
    // The faces a family falls back on are looked up once and shared by every thread: a pool
    // thread looks up the splash's while the root is built, for the splash's first paint.
    backgroundPool().start(
        [] { QFontMetricsF(lgSemibold(Qt::white).font(1)).leading(); });
    engine::runApp(std::make_unique<MyApp>());
}

}  // namespace

void main(QStringList arguments)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QCoreApplication::setApplicationName(QStringLiteral("vorna"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNA_APP_VERSION));
    // The host keeps its window hidden until the first frame: that is the launch image
    // the splash page takes over from. The TLS roots are read once the splash is drawn.
    const QString bundle = engine::assetBundlePath();
    // The splash draws two weights (registered before the root) and no icon.
    engine::afterFirstScreen([bundle] {
        loadBundledTextFonts(bundle);
        loadBundledIconFonts(bundle);
        // What the first screen showed besides the splash (the app lock's screen) takes
        // the weights and icons now there.
        engine::reloadFonts();
    });
    // Qt Network comes with the network stack's library, which the first request or the read
    // of the TLS roots loads, after the first frame.
    setNetworkStackLoader([] { RoleLibrary::named(QStringLiteral("network")).load(); });
    startInstallingTrustedRoots(
        [](std::function<void()> read) { engine::afterFirstScreen(std::move(read)); });
    launch(startUp(std::move(arguments)));
}

void main_vorna_prod(QStringList arguments)
{
    F::currentFlavor = Flavor::vornaProd;
    main(std::move(arguments));
}

}  // namespace vorna
