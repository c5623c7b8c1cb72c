#pragma once

#include "secret_backend.h"

namespace vorna::plugins {

// The operating system's credential store (Secret Service, Credential Manager).
class KeychainBackend final : public SecretBackend
{
public:
    explicit KeychainBackend(QString service);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // True when the failure means that no credential store answers at all.
    static bool isUnavailable(const QString &code);

private:
    QString m_service;
};

}  // namespace vorna::plugins
