#pragma once

#include "core/network/http_message.h"
#include "inspector_record.h"

#include <nlohmann/json_fwd.hpp>

#include <QStringList>

namespace vorna {

// Masks the secrets of one call as "***": the Authorization and cookie headers, token
// fields of JSON and form bodies at any depth, one-time codes on the sign-in and linking
// paths, passwords and saved credentials, and API keys in query strings. Values found
// are remembered, so scrub() also removes them wherever else they appear.
class SecretMask final
{
public:
    // path decides whether a "code" field is a one-time code.
    explicit SecretMask(const QString &path);

    InspectorRecord::Headers headers(const HttpHeaders &headers);
    QString url(const QUrl &url);
    QString body(const QByteArray &body, const QByteArray &contentType);
    // Replaces every remembered value, and anything shaped like a JWT or a Google API
    // key, with "***".
    QString scrub(QString text) const;

    static inline const QString kMask = QStringLiteral("***");

private:
    bool isSecretKey(const QString &key, const QString &parentKey) const;
    bool isSecretHeader(const QByteArray &name) const;
    void maskJson(nlohmann::ordered_json &value, const QString &parentKey);
    QString maskQuery(const QString &query);
    void remember(const QString &value);

    bool m_authPath;
    QStringList m_values;
};

}  // namespace vorna
