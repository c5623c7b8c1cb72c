#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace vorna {

// An HTTP date in milliseconds since the epoch, in any of its three forms: IMF-fixdate
// ("Sun, 06 Nov 1994 08:49:37 GMT"), the obsolete RFC 850 form ("Sunday, 06-Nov-94
// 08:49:37 GMT") and asctime ("Sun Nov  6 08:49:37 1994"). A two-digit year that would
// lie more than 50 years after nowMs is taken from the century before.
std::optional<qint64> parseHttpDateMs(QByteArrayView text, qint64 nowMs);

}  // namespace vorna
