#pragma once

#include "core/utils/get_set_storage.h"

#include "fake_clock.h"
#include "fake_connectivity.h"
#include "fake_platform_server.h"
#include "fake_secure_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorna {
class JsonFileStore;
}

namespace vorna::test {

// The app's process state for one test, set up before it and reset after it: both REST
// clients on an in-process fake server (ApiServiceV2 under "/v2/", the legacy ApiServices
// under "/v1/"), the production flavour and an .env naming the server, the key-value and
// persisted-state stores in a temporary folder under a secure-storage run of the test's
// own, the secure store in memory, empty memory and disk caches, new shared clients, a
// fake clock and an installed connectivity check that is online (m_connectivity).
//
//     class OrdersPageTest : public vorna::test::AppFixture {};
class AppFixture : public testing::Test
{
protected:
    AppFixture();
    ~AppFixture() override;

    // Tokens of the current API and of the legacy API, stored under the run.
    void signIn(const QString &access, const QString &refresh);
    void signInLegacy(const QString &access, const QString &refresh);

    // Signs in again later under a run of its own.
    void startNewRun();
    // The run has changed since, as a local sign-out does.
    bool signedOut() const;

    QTemporaryDir m_folder;
    QTemporaryDir m_cacheFolder;
    JsonFileStore &m_store;
    JsonFileStore &m_stateStore;
    GetSetStorage m_storage;
    FakeClock m_clock;
    FakeSecureStore m_secure;
    FakePlatformServer m_server;
    FakeConnectivity m_connectivity;
    // A sign-out deletes the old run's values in the background, which must not reach the
    // next test's.
    QString m_run;

private:
    // Launched coroutines already running when the test began (left by an earlier one).
    std::size_t m_launchedBefore;

    void settleLaunchedWork();
    static void resetProcessState();
};

}  // namespace vorna::test
