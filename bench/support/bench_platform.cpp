#include "bench_platform.h"

#include "core/config/dot_env.h"
#include "core/utils/get_set_storage.h"
#include "flavors.h"

#include "fake_platform_server.h"
#include "fake_secure_store.h"

#include <QTemporaryDir>

namespace vorna::bench {

BenchPlatform::BenchPlatform()
    : m_folder(std::make_unique<QTemporaryDir>())
{
    GetSetStorage::openStore(m_folder->path());
    GetSetStorage storage;
    storage.setSecureStorageRun(QStringLiteral("bench"));
    m_secure = std::make_unique<test::FakeSecureStore>();
    m_server = std::make_unique<test::FakePlatformServer>();
    F::currentFlavor = Flavor::vornaProd;
    // The server must already exist, since its own base URL becomes the production address the app
    // reads.
    DotEnv::loadFromText("VORNA_PROD_URL=" + m_server->baseUrl().toString().toUtf8() + "/\n");
}

// Defined here, where the types held by pointer are complete.
BenchPlatform::~BenchPlatform() = default;

}  // namespace vorna::bench
