/*
 * Masks one call's headers, URL and bodies, and collects the secret values it meets on the way.
 * Key names decide what is secret, with a wider rule for headers and query strings and a narrower
 * one for one-time codes. scrub() then replaces the collected values in free text, so it has to
 * run after the parts that may contain them. One object serves one call, since the values and the
 * path decision are kept in it.
 */
#include "secret_mask.h"

#include "core/network/json_text.h"
#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// Lower case without "_" and "-": "access_token", "Access-Token" and "accessToken" meet.
QString normalized(const QString &key)
{
    QString n = key.toLower();
    n.remove(u'_');
    n.remove(u'-');
    return n;
}

bool isAuthPath(const QString &path)
{
    const QString lower = path.toLower();
    // Matched anywhere in the path, so "/v1/login/start" counts; "/auth" needs its slash.
    for (const char *part : {"/auth", "otp", "login", "signin", "link", "verify", "jwtrefresh"}) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// Every text inside value, for scrubbing it elsewhere.
void collectTexts(const Json &value, QStringList &texts)
{
    if (value.is_structured()) {
        for (const Json &item : value)
            collectTexts(item, texts);
    } else if (!value.is_null()) {
        // Numbers and booleans are collected as text too, so a numeric code can be found in other
        // places.
        texts.append(jsonText(value));
    }
}

QString decodedQueryPart(QString part)
{
    // Must come before percent-decoding: "a+b%2Bc" becomes "a b+c", while the other order would
    // turn the encoded plus into a space.
    part.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(part.toUtf8());
}

}  // namespace

SecretMask::SecretMask(const QString &path)
    : m_authPath(isAuthPath(path))
{}

bool SecretMask::isSecretKey(const QString &key, const QString &parentKey) const
{
    const QString n = normalized(key);
    // Matches the end only: "access_token" is secret, "token_type" is not.
    if (n.endsWith(QLatin1String("token")) || n.endsWith(QLatin1String("tokenv2")) ||
        n == QLatin1String("jwt"))
        return true;
    for (const char *part : {"password", "passwd", "secret", "credential", "apikey"}) {
        if (n.contains(QLatin1String(part)))
            return true;
    }
    if (n.startsWith(QLatin1String("otp")) || n.endsWith(QLatin1String("otp")) ||
        n == QLatin1String("pin") || n == QLatin1String("passcode"))
        return true;
    // One-time codes of sign-in and member linking; an error envelope's code stays.
    return m_authPath &&
           (n == QLatin1String("code") || n == QLatin1String("verificationcode") ||
            n == QLatin1String("smscode")) &&
           normalized(parentKey) != QLatin1String("error");
}

bool SecretMask::isSecretHeader(const QByteArray &name) const
{
    const QString n = normalized(QString::fromLatin1(name));
    for (const char *header : {"authorization", "proxyauthorization", "cookie", "setcookie"}) {
        if (n == QLatin1String(header))
            return true;
    }
    // Wider than for body fields: a header name ending in "key" is enough.
    return isSecretKey(n, QString()) || n.endsWith(QLatin1String("key"));
}

void SecretMask::remember(const QString &value)
{
    // Short values would mask ordinary text everywhere.
    if (value.size() < 4 || value == kMask)
        return;
    // The percent-encoded form catches the value inside a URL: "ab/cd" is also kept as "ab%2Fcd".
    // A value that needs no encoding gives the same text twice and is stored once.
    for (const QString &form : {value, QString::fromLatin1(QUrl::toPercentEncoding(value))}) {
        if (!m_values.contains(form))
            m_values.append(form);
    }
}

InspectorRecord::Headers SecretMask::headers(const HttpHeaders &headers)
{
    InspectorRecord::Headers masked;
    for (const HttpHeader &header : headers.entries()) {
        const QString name = QString::fromLatin1(header.name);
        QString value = QString::fromUtf8(header.value);
        if (isSecretHeader(header.name)) {
            remember(value);
            // "Bearer abcd1234" is remembered whole and as "abcd1234", so the token is also found
            // without its scheme.
            const qsizetype space = value.indexOf(u' ');
            if (space > 0)
                remember(value.mid(space + 1).trimmed());
            value = kMask;
        }
        masked.append({name, value});
    }
    return masked;
}

QString SecretMask::maskQuery(const QString &query)
{
    QStringList parts = query.split(u'&');
    for (QString &part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = decodedQueryPart(part.left(equals));
        // In a query, a parameter named just "key" is masked as well, which isSecretKey() alone
        // does not do.
        if (!isSecretKey(key, QString()) && normalized(key) != QLatin1String("key"))
            continue;
        // Decoded and as written, because other texts may hold either form.
        // "page=2&access_token=abcd" leaves here as "page=2&access_token=***".
        remember(decodedQueryPart(part.mid(equals + 1)));
        remember(part.mid(equals + 1));
        part = part.left(equals + 1) + kMask;
    }
    return parts.join(u'&');
}

QString SecretMask::url(const QUrl &url)
{
    QUrl masked = url;
    if (!masked.password().isEmpty()) {
        remember(masked.password());
        masked.setPassword(kMask);
    }
    // Query text goes out and back in encoded form, so an escaped "&" inside a value does not
    // split it.
    if (masked.hasQuery())
        masked.setQuery(maskQuery(masked.query(QUrl::FullyEncoded)), QUrl::StrictMode);
    return masked.toString(QUrl::FullyEncoded);
}

void SecretMask::maskJson(Json &value, const QString &parentKey)
{
    if (value.is_object()) {
        for (auto &[key, item] : value.items()) {
            const QString name = QString::fromStdString(key);
            if (isSecretKey(name, parentKey)) {
                // A secret key hides its whole value, even an object or array. The texts inside
                // are remembered before the value is overwritten.
                QStringList texts;
                collectTexts(item, texts);
                for (const QString &text : texts)
                    remember(text);
                item = kMask.toStdString();
            } else {
                maskJson(item, name);
            }
        }
    } else if (value.is_array()) {
        // Elements keep the key of the array as their parent, so a "code" inside an "error" array
        // still counts as the error's code.
        for (Json &item : value)
            maskJson(item, parentKey);
    }
}

QString SecretMask::body(const QByteArray &body, const QByteArray &contentType)
{
    if (body.isEmpty())
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion has to happen before hasError() is asked, as it sets that state.
    const QString text = utf8(body);
    // Too deep to mask safely: shown as its size, like a body that is not text.
    if (utf8.hasError() || exceedsJsonDepth(body))
        return QStringLiteral("[%1 bytes]").arg(body.size());
    Json json = parseJson(body);
    // A bare JSON value, such as a number or a string, is not handled here and goes on to the form
    // or plain-text case.
    if (json.is_structured()) {
        maskJson(json, QString());
        // Ordered JSON keeps the fields in the order they arrived; the replace handler puts a
        // substitute for invalid UTF-8 where dump() would otherwise throw.
        return QString::fromStdString(json.dump(2, ' ', false, Json::error_handler_t::replace));
    }
    if (contentType.toLower().contains("x-www-form-urlencoded"))
        return maskQuery(text);
    return text;
}

QString SecretMask::scrub(QString text) const
{
    QStringList values = m_values;
    // Longest first: with "abcd" and "abcdef" remembered, replacing the shorter one first would
    // leave "***ef".
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &value : values)
        text.replace(value, kMask);
    static const QRegularExpression jwt(
        QStringLiteral("eyJ[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]*"));
    static const QRegularExpression googleKey(QStringLiteral("AIza[0-9A-Za-z_-]{30,}"));
    text.replace(jwt, kMask);
    text.replace(googleKey, kMask);
    return text;
}

}  // namespace vorna
