#pragma once

#include <memory>

class QTemporaryDir;

namespace vorna::test {
class FakePlatformServer;
class FakeSecureStore;
}  // namespace vorna::test

namespace vorna::bench {

// What a benchmark's holders reach: the platform's server on loopback under the production
// flavour (unscripted routes answer 404), an empty key-value store in a folder of its own and
// an empty credential store in memory.
class BenchPlatform final
{
public:
    BenchPlatform();
    ~BenchPlatform();
    BenchPlatform(const BenchPlatform &) = delete;
    BenchPlatform &operator=(const BenchPlatform &) = delete;

    test::FakePlatformServer &server() { return *m_server; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<test::FakeSecureStore> m_secure;
    std::unique_ptr<test::FakePlatformServer> m_server;
};

}  // namespace vorna::bench
