/*
 * Reads, stores and deletes the user's signature image, all at one path. Each call keeps its own
 * client in the coroutine frame until the request ends.
 */
#include "signature_repository.h"

#include "core/network/api_exception.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

QString signaturePath()
{
    return QStringLiteral("/me/signature");
}

}  // namespace

QCoro::Task<std::optional<QByteArray>> SignatureRepository::fetch() const
{
    const ApiServiceV2 client = api();
    try {
        co_return co_await client.getBytes(signaturePath());
    } catch (const ApiException &error) {
        // A 404 means no signature is stored and ends as nullopt. Other statuses, say 500, are
        // rethrown, so callers can tell absence from failure.
        if (error.status() != 404)
            throw;
    }
    co_return std::nullopt;
}

QCoro::Task<void> SignatureRepository::save(QByteArray png) const
{
    const ApiServiceV2 client = api();
    MultipartForm form(QStringLiteral("file"), QStringLiteral("signature.png"), std::move(png),
                       QByteArrayLiteral("image/png"));
    co_await client.putMultipart(signaturePath(), std::move(form));
}

QCoro::Task<void> SignatureRepository::remove() const
{
    const ApiServiceV2 client = api();
    co_await client.del(signaturePath());
}

}  // namespace vorna
