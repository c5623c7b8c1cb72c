/*
 * Sorts a scanned text by looking inside it as a token: split at the dots, decode the middle part,
 * check that it is UTF-8, parse it as JSON and compare its purpose. A step that fails yields
 * unknown, so callers need no error handling.
 */
#include "scanned_code_kind.h"

#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

namespace vorna {

namespace {

// The payload's bytes; none for a character of neither alphabet or a length no padding
// makes whole.
std::optional<QByteArray> decodePayload(const QString &part)
{
    // toLatin1 replaces characters it cannot hold, so a text that does not survive the way back
    // had some outside Latin-1.
    QByteArray text = part.toLatin1();
    if (QString::fromLatin1(text) != part)
        return std::nullopt;
    // The URL alphabet is mapped to the standard one, so a single strict decoder serves both.
    text.replace('-', '+').replace('_', '/');
    while (text.endsWith('='))
        text.chop(1);
    // One character left over carries 6 bits, less than a byte, so no padding can complete it.
    if (text.size() % 4 == 1)
        return std::nullopt;
    // Six characters leave a remainder of 2 and get two '='; eight leave 0, and the outer % 4
    // turns the 4 into none.
    text.append(QByteArray((4 - text.size() % 4) % 4, '='));
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

}  // namespace

ScannedCodeKind scannedCodeKind(const QString &code)
{
    const QStringList parts = code.split(u'.');
    if (parts.size() != 3)
        return ScannedCodeKind::unknown;
    const std::optional<QByteArray> payload = decodePayload(parts[1]);
    if (!payload)
        return ScannedCodeKind::unknown;
    // Stateless makes a sequence cut off at the end an error, where a stateful decoder would wait
    // for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*payload);
    if (utf8.hasError())
        return ScannedCodeKind::unknown;
    try {
        const nlohmann::ordered_json json = parseJson(text.toUtf8());
        if (!json.is_object() || !json.contains("purpose") || !json["purpose"].is_string())
            return ScannedCodeKind::unknown;
        const std::string purpose = json["purpose"].get<std::string>();
        if (purpose == "walkin_identity")
            return ScannedCodeKind::walkInIdentity;
        if (purpose == "qr_delivery_verify")
            return ScannedCodeKind::deliveryProof;
    } catch (const std::exception &) {
    }
    // Reached by any other purpose and by an exception swallowed above.
    return ScannedCodeKind::unknown;
}

QString scannedCodeKindName(ScannedCodeKind kind)
{
    // There is no default case, so a compiler that checks enum switches can report an enumerator
    // left out.
    switch (kind) {
    case ScannedCodeKind::walkInIdentity:
        return QStringLiteral("ScannedCodeKind.walkInIdentity");
    case ScannedCodeKind::deliveryProof:
        return QStringLiteral("ScannedCodeKind.deliveryProof");
    case ScannedCodeKind::unknown:
        break;
    }
    return QStringLiteral("ScannedCodeKind.unknown");
}

}  // namespace vorna
