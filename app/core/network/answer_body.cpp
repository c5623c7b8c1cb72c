#include "answer_body.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna {

nlohmann::ordered_json decodeAnswerBody(const QByteArray &body)
{
    using Json = nlohmann::ordered_json;
    if (body.isEmpty())
        return Json();
    Json value = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (value.is_discarded())
        return Json(QString::fromUtf8(body).toStdString());
    return value;
}

}  // namespace vorna
