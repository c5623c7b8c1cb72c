// Arbitrary bytes as a recorded exchange for the network inspector: the first byte picks the
// content type and whether the path is a sign-in path, the rest is the body, masked as the
// recorder masks it before storing.
#include "core/network_inspector/secret_mask.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray contentTypes[] = {
        "application/json", "application/x-www-form-urlencoded", "text/plain; charset=utf-8", ""};
    const QByteArray &contentType = contentTypes[data[0] % std::size(contentTypes)];
    const QString path =
        data[0] & 0x10 ? QStringLiteral("/v2/auth/otp/verify") : QStringLiteral("/v2/orders");
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    vorna::SecretMask mask(path);
    const QString masked = mask.body(body, contentType);
    (void)mask.scrub(masked);
    (void)mask.url(QUrl(QStringLiteral("https://api.vorna.test") + path + u'?' +
                        QString::fromUtf8(body.left(200))));
    return 0;
}
