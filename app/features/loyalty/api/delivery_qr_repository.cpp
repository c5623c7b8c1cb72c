/*
 * Fetches the delivery credential of an order and submits one for checking. Each method builds its
 * path from the order id and awaits one request, and failures reach the caller as exceptions.
 */
#include "delivery_qr_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<DeliveryCredential> DeliveryQrRepository::getQrToken(QString orderId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("orders"), orderId, QStringLiteral("qr-token")});
    const nlohmann::ordered_json answer = co_await client.get(path);
    // Checked before fromMap(), so an answer of the wrong shape is reported as a format error.
    if (!answer.is_object())
        throw ModelFormatError("qr-token");
    co_return DeliveryCredential::fromMap(answer);
}

QCoro::Task<void> DeliveryQrRepository::verifyQr(QString orderId, std::optional<QString> code,
                                                 std::optional<QString> token) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("orders"), orderId, QStringLiteral("verify-qr")});
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The token wins when both are given; with neither, the body still carries "code", as an empty
    // text.
    if (token)
        body["token"] = token->toStdString();
    else
        body["code"] = code.value_or(QString()).toStdString();
    co_await client.post(path, std::move(body));
}

}  // namespace vorna
