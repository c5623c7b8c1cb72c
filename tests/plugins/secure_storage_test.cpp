/*
 * Checks how secrets are stored, in the owner file backend by itself and through the plugin in
 * front of it. The plugin is given a credential store and a factory for a fallback, and goes over
 * to the fallback when the store reports that no backend is available. The store used here fails
 * each operation, so what the plugin reads back must come from the file. Backend operations are
 * coroutines, which runTask runs to their end.
 */
#include "run_task.h"

#include "secure_storage/owner_file_backend.h"
#include "secure_storage/secure_storage_plugin.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorna;
using nlohmann::ordered_json;
using test::runTask;

namespace {

// A credential store that is not there.
class AbsentKeychain final : public plugins::SecretBackend
{
public:
    // Without a counter the calls are not counted. With one, the int must outlive this object,
    // which keeps just the pointer.
    explicit AbsentKeychain(int *calls = nullptr)
        : m_calls(calls)
    {}

    QCoro::Task<std::optional<QString>> read(QString) override
    {
        if (m_calls)
            ++*m_calls;
        throw engine::MethodFailure::error(QStringLiteral("noBackendAvailable"),
                                           QStringLiteral("no secret service"));
        // Never reached, but it makes the function a coroutine. Without it the exception would
        // leave the call to read itself instead of being kept in the task until that is awaited.
        co_return std::nullopt;
    }
    // Writing and removing go through read, so they fail with the same code and each adds one to
    // the count.
    QCoro::Task<void> write(QString, QString) override { co_await read({}); }
    QCoro::Task<void> remove(QString) override { co_await read({}); }

private:
    int *m_calls;
};

TEST(OwnerFileBackendTest, KeepsSecretsInAnOwnerOnlyFileAcrossInstances)
{
    QTemporaryDir folder;
    // The nested folder does not exist yet, so the first write has to create it.
    const QString path = folder.filePath(QStringLiteral("nested/secure_store.json"));
    {
        // The block ends this backend before the file is opened again, so the values read below
        // come from disk and not from its memory.
        plugins::OwnerFileBackend backend(path);
        runTask(backend.write(QStringLiteral("run_1_accessTokenV2"), QStringLiteral("token")));
        runTask(backend.write(QStringLiteral("other"), QStringLiteral("x")));
        runTask(backend.remove(QStringLiteral("other")));
    }
    // Qt reports the rights of the current user beside those of the owner, hence both sets.
    // Comparing for equality also rules out execute, group and other bits.
    EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);
    plugins::OwnerFileBackend reopened(path);
    EXPECT_EQ(runTask(reopened.read(QStringLiteral("run_1_accessTokenV2"))),
              std::optional<QString>(QStringLiteral("token")));
    EXPECT_EQ(runTask(reopened.read(QStringLiteral("other"))), std::nullopt);
}

TEST(OwnerFileBackendTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("secure_store.json"));
    // JSON that is cut off, valid JSON that is an array and not an object, and bytes that are not
    // UTF-8.
    for (const QByteArray &content :
         {QByteArray("{\"a\":"), QByteArray("[1,2]"), QByteArray("\xff\xfe")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        plugins::OwnerFileBackend backend(path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("set aside")));
        EXPECT_EQ(runTask(backend.read(QStringLiteral("a"))), std::nullopt);
        runTask(backend.write(QStringLiteral("a"), QStringLiteral("fresh")));
        // A new instance reads the value, which shows that the write reached the file after the
        // damaged one was moved away.
        EXPECT_EQ(runTask(plugins::OwnerFileBackend(path).read(QStringLiteral("a"))),
                  std::optional<QString>(QStringLiteral("fresh")));
        // Removes the good file so that the next round starts clean. The copies set aside stay for
        // the count below, so their names must differ even when they are made moments apart.
        QFile::remove(path);
    }
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.broken-*")}).size(), 3);
}

TEST(SecureStoragePluginTest, FallsBackToTheOwnerFileOnceWhenNoCredentialStoreAnswers)
{
    QTemporaryDir folder;
    engine::Messenger messenger;
    // Declared before the plugin, whose backend holds a pointer to it, and so destroyed after it.
    int keychainCalls = 0;
    auto absent = std::make_unique<AbsentKeychain>(&keychainCalls);
    const QString path = folder.filePath(QStringLiteral("secure_store.json"));
    plugins::SecureStoragePlugin plugin(
        std::move(absent), [path] { return std::make_unique<plugins::OwnerFileBackend>(path); });
    plugin.install(messenger);
    engine::MethodChannel channel(QString::fromLatin1(channels::kSecureStorage),
                                  engine::ChannelSide::App, messenger);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no credential store")));
    runTask(channel.invokeMethod(QStringLiteral("write"), {{"key", "k"}, {"value", "secret"}}));
    EXPECT_EQ(runTask(channel.invokeMethod(QStringLiteral("read"), {{"key", "k"}})), "secret");
    runTask(channel.invokeMethod(QStringLiteral("delete"), {{"key", "k"}}));
    EXPECT_TRUE(runTask(channel.invokeMethod(QStringLiteral("read"), {{"key", "k"}})).is_null());
    // Four calls went through the channel, but only the first write tried the credential store;
    // from then on the plugin stayed with the file.
    EXPECT_EQ(keychainCalls, 1);
    EXPECT_TRUE(QFile::exists(path));
}

TEST(SecureStoragePluginTest, RejectsCallsWithoutTheirArguments)
{
    engine::Messenger messenger;
    // Neither backend is of use here: the store fails and there is no fallback. The expected code
    // can therefore come only from a check of the arguments made before a backend is asked.
    plugins::SecureStoragePlugin plugin(std::make_unique<AbsentKeychain>(), nullptr);
    plugin.install(messenger);
    engine::MethodChannel channel(QString::fromLatin1(channels::kSecureStorage),
                                  engine::ChannelSide::App, messenger);
    // No arguments, a key that is not a string, and a value without a key.
    for (const ordered_json &arguments :
         {ordered_json(), ordered_json{{"key", 5}}, ordered_json{{"value", "v"}}}) {
        try {
            runTask(channel.invokeMethod(QStringLiteral("write"), arguments));
            ADD_FAILURE() << arguments.dump();
        } catch (const engine::MethodFailure &failure) {
            EXPECT_EQ(failure.code(), QStringLiteral("invalidArguments"));
        }
    }
}

}  // namespace
