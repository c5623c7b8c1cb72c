/*
 * Builds the verifier and challenge of one authorization attempt from the system's random source.
 * generate() has to draw the verifier first, because the challenge is the hash of its encoded
 * text, not of the raw bytes.
 */
#include "pkce_pair.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vorna {

namespace {

constexpr int kVerifierBytes = 32;

}  // namespace

QString PkcePair::base64UrlNoPad(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString PkcePair::randomToken(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator *random = QRandomGenerator::system();
    // bounded(256) excludes its bound, so a byte can take any value from 0 to 255.
    for (char &byte : bytes)
        byte = char(random->bounded(256));
    return base64UrlNoPad(bytes);
}

QString PkcePair::challengeFor(const QString &verifier)
{
    return base64UrlNoPad(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

PkcePair PkcePair::generate()
{
    PkcePair pair;
    pair.verifier = randomToken(kVerifierBytes);
    pair.challenge = challengeFor(pair.verifier);
    return pair;
}

}  // namespace vorna
