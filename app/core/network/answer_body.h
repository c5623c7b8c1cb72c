#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>

namespace vorna {

// The JSON of an answer body. An empty body is null; a body that is not JSON is kept as
// its text, with bytes that are not UTF-8 replaced, so it can always be written back out.
// A body nested deeper than kMaxJsonDepth throws ApiException "responseTooDeep".
nlohmann::ordered_json decodeAnswerBody(const QByteArray &body);

}  // namespace vorna
