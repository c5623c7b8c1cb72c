#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna::plugins {

// A store of secrets by key. Failures throw engine::MethodFailure with the store's
// code and message.
class SecretBackend
{
public:
    virtual ~SecretBackend() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

}  // namespace vorna::plugins
