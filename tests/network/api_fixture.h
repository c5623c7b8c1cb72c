#pragma once

#include "core/config/dot_env.h"
#include "core/network/api_exception.h"
#include "core/network/api_service_v2.h"
#include "core/network/http_cache.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"
#include "flavors.h"

#include "fake_clock.h"
#include "fake_platform_server.h"
#include "run_task.h"
#include "store_test_support.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorna::test {

// A JWT with the given payload and a dummy signature.
inline QString jwt(const nlohmann::ordered_json &payload)
{
    const auto part = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256"})") + u'.' + part(QByteArray::fromStdString(payload.dump())) +
           QStringLiteral(".sig");
}

// ApiServiceV2 against the fake server ("/v2" prefix), with fresh stores, a fake clock and
// an empty disk cache in a folder of its own.
class ApiFixture : public testing::Test
{
protected:
    using Json = nlohmann::ordered_json;

    ApiFixture()
    {
        m_storage.setSecureStorageRun(QStringLiteral("run_1"));
        m_storage.setIsFirstRun();
        F::currentFlavor = Flavor::vornaProd;
        DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() + "/\n");
        HttpCache::setCacheDirectoryPath(m_cacheFolder.path());
        ApiServiceV2::resetSharedClient();
        ApiServiceV2::clearMemoryCache();
    }
    ~ApiFixture() override
    {
        ApiServiceV2::resetSharedClient();
        ApiServiceV2::clearMemoryCache();
        HttpCache::setCacheDirectoryPath(std::nullopt);
        DotEnv::unload();
    }

    void signIn(const QString &access, const QString &refresh)
    {
        runTask(secureStorage().setAccessTokenV2(access));
        runTask(secureStorage().setRefreshTokenV2(refresh));
    }
    void answer(const QByteArray &method, const QByteArray &path, int status, QByteArray body)
    {
        m_server.on(method, "/v2" + path, ScriptedResponse::json(status, std::move(body)));
    }
    int count(const QByteArray &method, const QByteArray &path) const
    {
        return m_server.requestCount(method, "/v2" + path);
    }
    ApiException failureOf(QCoro::Task<Json> task)
    {
        try {
            runTask(std::move(task));
        } catch (const ApiException &e) {
            return e;
        }
        ADD_FAILURE() << "no ApiException";
        return ApiException(-1, {}, {});
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_cacheFolder;
    JsonFileStore &m_store = GetSetStorage::openStore(m_folder.path());
    GetSetStorage m_storage;
    FakeClock m_clock;
    FakeSecureStore m_secure;
    FakePlatformServer m_server;
};

}  // namespace vorna::test
