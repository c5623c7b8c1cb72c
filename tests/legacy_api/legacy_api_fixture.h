#pragma once

#include "core/config/dot_env.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"
#include "core/network/legacy_auth_interceptor.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/globals.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"
#include "flavors.h"

#include "fake_clock.h"
#include "fake_platform_server.h"
#include "run_task.h"
#include "store_test_support.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vorna::test {

// A JWT whose "exp" lies seconds after (or, negative, before) the fake clock's present.
inline QString legacyJwt(const FakeClock &clock, qint64 seconds)
{
    const auto part = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    nlohmann::ordered_json payload{{"sub", "u1"},
                                   {"exp", clock.now().toSecsSinceEpoch() + seconds}};
    return part(R"({"alg":"HS256"})") + u'.' + part(QByteArray::fromStdString(payload.dump())) +
           QStringLiteral(".sig");
}

// What a legacy call ended in, for calls run side by side.
struct CallOutcome
{
    bool done = false;
    int status = -1;
    QString error;
};

inline QCoro::Task<void> track(QCoro::Task<ApiServices::Answer> call,
                               std::shared_ptr<CallOutcome> outcome)
{
    try {
        const ApiServices::Answer answer = co_await call;
        outcome->status = answer.status;
    } catch (const ApiException &e) {
        outcome->error = e.code() + u' ' + e.message();
    }
    outcome->done = true;
}

// The legacy API on a fake server at /v1/vorna/, production flavour, a client per handle, and
// a forced logout that reports its interface steps.
class LegacyApiTest : public testing::Test
{
protected:
    LegacyApiTest()
    {
        m_storage.setSecureStorageRun(m_run);
        m_storage.setIsFirstRun();
        F::currentFlavor = Flavor::vornaProd;
        DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() + "\n");
        ApiServices::setSharedClient(nullptr);
        auto &steps = LegacyAuthInterceptor::interfaceSteps();
        steps.resetHolders = {[this](QWidget *) { ++m_holderResets; }};
        steps.openSignIn = [this](QWidget *) { ++m_signInsOpened; };
        appNavigator().attach(&m_navigator);
    }
    ~LegacyApiTest() override
    {
        LegacyAuthInterceptor::interfaceSteps() = {};
        appNavigator().attach(nullptr);
        DotEnv::unload();
    }

    static QByteArray route(const char *name) { return QByteArray("/v1/vorna/") + name + '/'; }
    QString address(const char *name) const
    {
        return m_server.baseUrl().toString() + QString::fromLatin1(route(name));
    }
    void signIn(const QString &access, const QString &refresh)
    {
        runTask(secureStorage().setAccessToken(access));
        runTask(secureStorage().setRefreshToken(refresh));
    }
    QString access() { return runTask(secureStorage().getAccessToken()); }
    QString refresh() { return runTask(secureStorage().getRefreshToken()); }
    // Signs in again later under a run of its own.
    void startNewRun()
    {
        m_run = QStringLiteral("run_test%1").arg(++s_runs);
        m_storage.setSecureStorageRun(m_run);
    }
    bool signedOut() const { return m_storage.getSecureStorageRun() != m_run; }

    // A run of its own: a sign-out deletes the old run's values in the background, which
    // must not reach the next test's.
    QString m_run = QStringLiteral("run_test%1").arg(++s_runs);
    static inline int s_runs = 0;
    QTemporaryDir m_folder;
    JsonFileStore &m_store = GetSetStorage::openStore(m_folder.path());
    GetSetStorage m_storage;
    FakeClock m_clock;
    FakeSecureStore m_secure;
    FakePlatformServer m_server;
    QWidget m_navigator;
    int m_holderResets = 0;
    int m_signInsOpened = 0;
};

}  // namespace vorna::test
