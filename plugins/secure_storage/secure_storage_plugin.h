#pragma once

#include "secret_backend.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vorna::engine {
class Messenger;
class MethodFailure;
}  // namespace vorna::engine

namespace vorna::plugins {

// Serves the secure-storage channel from the system credential store, or from an
// owner-only file when no credential store answers.
class SecureStoragePlugin final : public QObject
{
    Q_OBJECT

public:
    using FallbackFactory = std::function<std::unique_ptr<SecretBackend>()>;

    SecureStoragePlugin(std::unique_ptr<SecretBackend> primary, FallbackFactory fallback);

    void install(engine::Messenger &messenger);

    // The owner-only file in the app's data folder.
    static QString fallbackFilePath();

private:
    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<void> write(QString key, QString value);
    QCoro::Task<void> remove(QString key);
    // Moves to the fallback store when the failure says no credential store answers;
    // false when the failure is of another kind or no fallback is left.
    bool fallBackAfter(const engine::MethodFailure &failure);

    std::unique_ptr<SecretBackend> m_backend;
    FallbackFactory m_fallback;
};

}  // namespace vorna::plugins
