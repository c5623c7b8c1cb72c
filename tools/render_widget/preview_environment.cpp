#include "preview_environment.h"

#include "core/auth/impersonation.h"
#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/navigation/navigator_key.h"
#include "core/network/api_service_v2.h"
#include "core/network/debug_interceptors.h"
#include "core/network/http_cache.h"
#include "core/network/http_interceptor.h"
#include "core/utils/clock.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/date_utils.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "flavors.h"

#include "fake_connectivity.h"
#include "fake_secure_store.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <optional>

namespace vorna::render {

namespace {

// The credential store of every preview: the test suite's in-memory one (no platform
// plugins run here), its values kept per environment.
test::FakeSecureStore &previewSecureStore()
{
    static test::FakeSecureStore store;
    return store;
}

QByteArray envText(const QHash<QString, QString> &env)
{
    QByteArray text;
    for (auto it = env.cbegin(); it != env.cend(); ++it)
        text += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    return text;
}

// Ties every request of the target's REST clients to owner, beside whatever else ends it:
// what is still in flight when owner goes is aborted, and its callers end while the
// target's stores are in place.
class RequestsEndWith final : public HttpInterceptor
{
public:
    explicit RequestsEndWith(QObject *owner)
        : m_owner(owner)
    {}

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override
    {
        if (m_owner)
            request.cancelOn.append(m_owner);
        QCoro::Task<HttpResponse> sent = next.send(std::move(request));
        co_return co_await sent;
    }

private:
    QPointer<QObject> m_owner;
};

// The wall clock of every preview: one fixed morning in Kathmandu, so that greetings, days
// and times read the same on every render; timers run on the clock it replaces.
class PreviewClock final : public Clock
{
public:
    explicit PreviewClock(Clock &timers)
        : m_timers(timers)
    {}

    QDateTime now() const override
    {
        return QDateTime(QDate(2026, 3, 14), QTime(4, 45), QTimeZone::utc());
    }
    qint64 monotonicMs() const override { return m_timers.monotonicMs(); }
    TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        return m_timers.startTimer(delay, std::move(callback));
    }
    void cancelTimer(TimerId id) override { m_timers.cancelTimer(id); }

private:
    Clock &m_timers;
};

// New REST clients, read from the environment in force, with nothing remembered.
void renewClients()
{
    ApiServiceV2::resetSharedClient();
    ApiServiceV2::clearMemoryCache();
}

}  // namespace

// What the environment found in the process, put back when it ends.
struct PreviewEnvironment::Saved
{
    std::optional<QHash<QString, QString>> env;
    std::optional<Flavor> flavor;
    ConnectivityCheck *connectivity = nullptr;
    std::unique_ptr<JsonFileStore> store;
    std::optional<QString> cacheDirectory;
    std::map<std::string, std::string> secrets;
    HttpPipeline::Interceptors interceptors;
    QPointer<QWidget> navigator;
    std::optional<ImpersonationInfo> impersonation;
    QString dateLocale;
    Clock *clock = nullptr;
};

struct PreviewEnvironment::Own
{
    // The target's requests end with it.
    std::unique_ptr<QObject> requests = std::make_unique<QObject>();
    QTemporaryDir folder;
    // Requests to it stay unanswered until the environment aborts them.
    QTcpServer silent;
    test::FakeConnectivity online;
    std::unique_ptr<PreviewClock> clock;
};

PreviewEnvironment::PreviewEnvironment()
    : m_saved(std::make_unique<Saved>())
    , m_own(std::make_unique<Own>())
{
    Saved &saved = *m_saved;
    if (DotEnv::isInitialized())
        saved.env = DotEnv::env();
    saved.flavor = F::currentFlavor;
    saved.connectivity = ConnectivityCheck::installed();
    saved.cacheDirectory = HttpCache::cacheDirectoryPath();
    saved.secrets = previewSecureStore().values();
    saved.interceptors = debugExtraInterceptors();
    saved.navigator = appNavigator().currentContext();
    saved.impersonation = impersonationNotifier().value();
    saved.dateLocale = dateFormattingLocale();
    saved.clock = &Clock::current();

    saved.store = GetSetStorage::exchangeStore(
        std::make_unique<JsonFileStore>(filePath(QStringLiteral("store.json"))));
    previewSecureStore().values().clear();
    debugExtraInterceptors() = {std::make_shared<RequestsEndWith>(m_own->requests.get())};
    HttpCache::setCacheDirectoryPath(std::nullopt);
    m_own->silent.listen(QHostAddress::LocalHost);
    const QByteArray host = "http://127.0.0.1:" + QByteArray::number(m_own->silent.serverPort());
    DotEnv::loadFromText("VORNA_PROD_URL=" + host + "\nVORNA_DEV_URL=" + host +
                         "\nAPI_VERSION=v1\n");
    renewClients();
    ConnectivityCheck::install(&m_own->online);
    m_own->clock = std::make_unique<PreviewClock>(*saved.clock);
    Clock::setCurrent(m_own->clock.get());
}

PreviewEnvironment::~PreviewEnvironment()
{
    m_own->requests.reset();
    m_kept.clear();
    Saved &saved = *m_saved;
    if (saved.env)
        DotEnv::loadFromText(envText(*saved.env));
    else
        DotEnv::unload();
    F::currentFlavor = saved.flavor;
    debugExtraInterceptors() = saved.interceptors;
    renewClients();
    ConnectivityCheck::install(saved.connectivity);
    HttpCache::setCacheDirectoryPath(saved.cacheDirectory);
    previewSecureStore().values() = saved.secrets;
    appNavigator().attach(saved.navigator);
    impersonationNotifier().setValue(saved.impersonation);
    setDateFormattingLocale(saved.dateLocale);
    Clock::setCurrent(saved.clock);
    // This environment's store is written to its folder before the folder goes.
    GetSetStorage::exchangeStore(std::move(saved.store));
}

void PreviewEnvironment::formatDatesIn(const QString &language)
{
    setDateFormattingLocale(language);
}

PreviewEnvironment &PreviewEnvironment::of(const QWidget *host)
{
    return read<PreviewEnvironment>(host);
}

void PreviewEnvironment::serveFrom(const QByteArray &url)
{
    F::currentFlavor = Flavor::vornaProd;
    DotEnv::loadFromText("VORNA_PROD_URL=" + url + "/\n");
    renewClients();
}

void PreviewEnvironment::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    debugExtraInterceptors().push_back(std::move(interceptor));
    renewClients();
}

std::map<std::string, std::string> &PreviewEnvironment::secrets()
{
    return previewSecureStore().values();
}

QString PreviewEnvironment::filePath(const QString &name) const
{
    return QDir(m_own->folder.path()).filePath(name);
}

}  // namespace vorna::render
