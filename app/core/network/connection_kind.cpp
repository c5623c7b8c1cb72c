/*
 * Asks the connectivity plugin over a method channel and reduces its answer to a single word, with
 * every failure or unexpected shape ending as "none".
 */
#include "connection_kind.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<QString> activeConnectionKind()
{
    nlohmann::ordered_json answer;
    try {
        engine::MethodChannel channel(QString::fromLatin1(channels::kConnectivity),
                                      engine::ChannelSide::App);
        QString method = QStringLiteral("check");
        answer = co_await channel.invokeMethod(std::move(method), nlohmann::ordered_json());
    } catch (...) {
        co_return QStringLiteral("none");
    }
    // The plugin answers a list of kinds, the active one first.
    const nlohmann::ordered_json *kind = &answer;
    // ["wifi","mobile"] gives "wifi" and a bare string is taken as it is; an empty list stays an
    // array and fails the string check below.
    if (answer.is_array() && !answer.empty())
        kind = &answer.front();
    if (!kind->is_string())
        co_return QStringLiteral("none");
    co_return QString::fromStdString(kind->get<std::string>());
}

bool isUnmeteredConnection(const QString &kind)
{
    return kind == QLatin1String("wifi") || kind == QLatin1String("ethernet");
}

}  // namespace vorna
