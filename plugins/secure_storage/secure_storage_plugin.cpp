/*
 * Answers read, write and delete calls from whichever store m_backend currently holds. An
 * operation that fails asks fallBackAfter() whether the failure calls for the other store; if so,
 * m_backend is replaced and the operation is repeated there, otherwise the failure goes on to the
 * caller. An error from the repeated call is passed on as it is. The replacement is not recorded
 * anywhere, so a new process starts with the primary store again.
 */
#include "secure_storage_plugin.h"

#include "keychain_backend.h"

#include "common/arguments.h"
#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

namespace vorna::plugins {

SecureStoragePlugin::SecureStoragePlugin(std::unique_ptr<SecretBackend> primary,
                                         FallbackFactory fallback)
    : m_backend(std::move(primary))
    , m_fallback(std::move(fallback))
{}

QString SecureStoragePlugin::fallbackFilePath()
{
    // The folder may not exist yet; OwnerFileBackend creates it on its first save.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("secure_store.json"));
}

bool SecureStoragePlugin::fallBackAfter(const engine::MethodFailure &failure)
{
    // The decision rests on the failure's code alone. With accessDeniedByUser, for instance, this
    // returns false and the secret does not move to the file.
    if (!m_fallback || !KeychainBackend::isUnavailable(failure.code()))
        return false;
    // Once per process: from here on every call goes to the owner-only file.
    m_backend = m_fallback();
    // An empty factory marks the fallback as used up, so a later failure of the file store is
    // reported instead of starting another switch.
    m_fallback = nullptr;
    qWarning("vorna: no credential store answers (%s); secrets are kept in an owner-only "
             "file in the app's data folder",
             qUtf8Printable(failure.message()));
    return true;
}

// Each operation tries the current store and, when no credential store answers, once
// more in the fallback file.
QCoro::Task<std::optional<QString>> SecureStoragePlugin::read(QString key)
{
    QPointer<SecureStoragePlugin> self(this);
    try {
        co_return co_await m_backend->read(key);
    } catch (const engine::MethodFailure &failure) {
        // The null check must stay first: if the plugin was destroyed during the wait,
        // fallBackAfter() would touch its dead members.
        if (!self || !fallBackAfter(failure))
            throw;
    }
    // The second try stands outside the handler because C++ does not allow co_await inside a catch
    // block.
    co_return co_await m_backend->read(key);
}

QCoro::Task<void> SecureStoragePlugin::write(QString key, QString value)
{
    QPointer<SecureStoragePlugin> self(this);
    try {
        // key and value are passed without being moved from, since the second try needs them
        // again.
        co_return co_await m_backend->write(key, value);
    } catch (const engine::MethodFailure &failure) {
        if (!self || !fallBackAfter(failure))
            throw;
    }
    co_await m_backend->write(key, value);
}

QCoro::Task<void> SecureStoragePlugin::remove(QString key)
{
    QPointer<SecureStoragePlugin> self(this);
    try {
        co_return co_await m_backend->remove(key);
    } catch (const engine::MethodFailure &failure) {
        if (!self || !fallBackAfter(failure))
            throw;
    }
    co_await m_backend->remove(key);
}

void SecureStoragePlugin::install(engine::Messenger &messenger)
{
    using nlohmann::ordered_json;
    // These lambdas are coroutines, and their captures live in the lambda object, not in the
    // coroutine frame. Each uses this only to start its operation, not after the wait.
    MethodTable table(QString::fromLatin1(channels::kSecureStorage));
    table.on(QStringLiteral("read"), [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
        const QString key = textArgument(arguments, "key");
        const auto value = co_await read(key);
        // A missing key answers null and a stored empty text answers "", so the app can tell them
        // apart.
        co_return value ? ordered_json(value->toStdString()) : ordered_json();
    });
    table.on(QStringLiteral("write"), [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
        const QString key = textArgument(arguments, "key");
        const QString value = textArgument(arguments, "value");
        co_await write(key, value);
        co_return ordered_json();
    });
    table.on(QStringLiteral("delete"), [this](ordered_json arguments) -> QCoro::Task<ordered_json> {
        const QString key = textArgument(arguments, "key");
        co_await remove(key);
        co_return ordered_json();
    });
    table.install(messenger);
}

}  // namespace vorna::plugins
