#pragma once

#include <QByteArray>
#include <QString>

namespace vorna {

// The proof key of one authorization-code attempt (S256): a verifier of 32 secure random
// bytes and the challenge derived from it, both base64url without padding (43 characters).
struct PkcePair final
{
    QString verifier;
    QString challenge;

    static PkcePair generate();
    // SHA-256 of the verifier's UTF-8 bytes, base64url without padding.
    static QString challengeFor(const QString &verifier);
    static QString base64UrlNoPad(const QByteArray &bytes);
    // count secure random bytes, base64url without padding: the value of a "state".
    static QString randomToken(int count);
};

}  // namespace vorna
