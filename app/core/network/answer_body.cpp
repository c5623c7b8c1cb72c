/*
 * Maps what readJson reports onto a value, an exception for nesting too deep, or the body's text
 * as a JSON string.
 */
#include "answer_body.h"

#include "api_exception.h"

#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna {

nlohmann::ordered_json decodeAnswerBody(const QByteArray &body)
{
    using Json = nlohmann::ordered_json;
    if (body.isEmpty())
        return Json();
    JsonReadError error = JsonReadError::none;
    Json value = readJson(body, &error);
    if (error == JsonReadError::tooDeep)
        throw ApiException(
            0, QStringLiteral("responseTooDeep"),
            QStringLiteral("The answer nests deeper than %1 levels").arg(kMaxJsonDepth));
    // dump() throws on invalid UTF-8 by default; fromUtf8 replaces such bytes first.
    if (error == JsonReadError::malformed)
        return Json(QString::fromUtf8(body).toStdString());
    return value;
}

}  // namespace vorna
