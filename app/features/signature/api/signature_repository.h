#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QByteArray>

#include <optional>

namespace vorna {

// The customer's one stored signature, a PNG on the platform ("/me/signature").
class SignatureRepository final : public ApiRepository<SignatureRepository>
{
public:
    SignatureRepository() = default;

    // The stored PNG; none when the platform holds none (404). Other failures are thrown.
    QCoro::Task<std::optional<QByteArray>> fetch() const;
    // Replaces the stored signature with png.
    QCoro::Task<void> save(QByteArray png) const;
    QCoro::Task<void> remove() const;
};

}  // namespace vorna
