#pragma once

#include <QString>

namespace vorna {

// What a scanned QR code of the platform is for.
enum class ScannedCodeKind { walkInIdentity, deliveryProof, unknown };

// The kind of a scanned code: a compact signed token of three "."-separated parts whose
// middle part (base64url or standard base64, padding optional) is a JSON object with the
// "purpose" "walkin_identity" or "qr_delivery_verify"; anything else is unknown. Only the
// payload is read: the server checks the signature and the expiry. Never fails.
ScannedCodeKind scannedCodeKind(const QString &code);

// "ScannedCodeKind." and the value's name.
QString scannedCodeKindName(ScannedCodeKind kind);

}  // namespace vorna
