/*
 * Reads claims out of a JWT's middle segment without looking at its header or signature.
 * jwtPayload splits and decodes the token on each call; jwtSubject and jwtExpiryMs go through it
 * and turn a null payload, an absent claim or one of the wrong type into an empty result.
 */
#include "jwt_claims.h"

#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <limits>

namespace vorna {

using Json = nlohmann::ordered_json;

Json jwtPayload(const QString &token)
{
    const QStringList parts = token.split(u'.');
    // Two segments are enough, as the signature is not read here.
    if (parts.size() < 2)
        return Json();
    const auto decoded = QByteArray::fromBase64Encoding(
        parts.at(1).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return Json();
    Json payload = parseJson(decoded.decoded);
    return payload.is_object() ? payload : Json();
}

QString jwtSubject(const QString &token)
{
    const Json payload = jwtPayload(token);
    if (!payload.is_object())
        return {};
    const auto sub = payload.find("sub");
    if (sub == payload.end() || !sub->is_string())
        return {};
    return QString::fromStdString(sub->get<std::string>());
}

std::optional<qint64> jwtExpiryMs(const QString &token)
{
    const Json payload = jwtPayload(token);
    if (!payload.is_object())
        return std::nullopt;
    const auto exp = payload.find("exp");
    if (exp == payload.end() || !exp->is_number())
        return std::nullopt;
    const double ms = exp->get<double>() * 1000.0;
    constexpr double limit = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    // Half the range keeps the cast below defined. An "exp" of 1700000000.5 passes and gives
    // 1700000000500.
    if (!std::isfinite(ms) || std::fabs(ms) > limit)
        return std::nullopt;
    return static_cast<qint64>(ms);
}

}  // namespace vorna
