#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna::test {

// A JWT with the given payload and a dummy signature.
inline QString jwt(const nlohmann::ordered_json &payload)
{
    const auto part = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256"})") + u'.' + part(QByteArray::fromStdString(payload.dump())) +
           QStringLiteral(".sig");
}

}  // namespace vorna::test
