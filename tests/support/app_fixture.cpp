#include "app_fixture.h"

#include "core/bloc/owner.h"
#include "core/bloc/persisted_state_store.h"
#include "core/config/dot_env.h"
#include "core/network/api_service_v2.h"
#include "core/network/api_services.h"
#include "core/network/http_cache.h"
#include "core/utils/connectivity_check.h"
#include "core/utils/secure_storage.h"
#include "flavors.h"

#include "run_task.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vorna::test {

namespace {

constexpr qint64 kSettleLimitMs = 3'000;

QString nextRun()
{
    static int runs = 0;
    return QStringLiteral("run_test%1").arg(++runs);
}

}  // namespace

AppFixture::AppFixture()
    : m_store(GetSetStorage::openStore(m_folder.path()))
    , m_stateStore(PersistedStateStore::open(m_folder.path()))
    , m_run(nextRun())
    , m_launchedBefore(launchedRunning())
{
    resetProcessState();
    m_storage.setSecureStorageRun(m_run);
    m_storage.setIsFirstRun();
    F::currentFlavor = Flavor::vornaProd;
    DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() + "/\n");
    HttpCache::setCacheDirectoryPath(m_cacheFolder.path());
    ConnectivityCheck::install(&m_connectivity);
}

AppFixture::~AppFixture()
{
    settleLaunchedWork();
    ConnectivityCheck::install(nullptr);
    resetProcessState();
    HttpCache::setCacheDirectoryPath(std::nullopt);
    DotEnv::unload();
    F::currentFlavor.reset();
    PersistedStateStore::close();
}

// Runs what the test left in flight (a channel call, a sleep on the fake clock, a sign-out
// in the background) to its end on owners that are gone by now, so that no coroutine stays
// suspended past the process state it refers to.
void AppFixture::settleLaunchedWork()
{
    QElapsedTimer waited;
    waited.start();
    while (launchedRunning() > m_launchedBefore && waited.elapsed() < kSettleLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (launchedRunning() > m_launchedBefore && !m_clock.fireNextTimer())
            QThread::msleep(1);
    }
    // Work started without an owner (the deletion of a finished run's credentials on the
    // platform's channel) runs to its end too: until a pass of the loop finds nothing to do.
    while (waited.elapsed() < kSettleLimitMs &&
           QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
}

void AppFixture::resetProcessState()
{
    ApiServiceV2::resetSharedClient();
    ApiServiceV2::clearMemoryCache();
    ApiServices::setSharedClient(nullptr);
}

void AppFixture::signIn(const QString &access, const QString &refresh)
{
    runTask(secureStorage().setAccessTokenV2(access));
    runTask(secureStorage().setRefreshTokenV2(refresh));
}

void AppFixture::signInLegacy(const QString &access, const QString &refresh)
{
    runTask(secureStorage().setAccessToken(access));
    runTask(secureStorage().setRefreshToken(refresh));
}

void AppFixture::startNewRun()
{
    m_run = nextRun();
    m_storage.setSecureStorageRun(m_run);
}

bool AppFixture::signedOut() const
{
    return m_storage.getSecureStorageRun() != m_run;
}

}  // namespace vorna::test
