/*
 * Builds a support message from a server object and tells whether the other side wrote it.
 */
#include "support_message_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

namespace vorna {

SupportMessageModel SupportMessageModel::fromMap(const nlohmann::ordered_json &map)
{
    SupportMessageModel message;
    message.id = json_read::optionalText(map, "id");
    message.senderRole = json_read::textOr(map, "senderRole", QStringLiteral("customer"));
    message.text = json_read::text(map, "text");
    // The fallback is computed on every call, because value_or takes a finished value; it is used
    // only when the text cannot be parsed.
    message.createdAt = parseUtcFromApi(json_read::text(map, "createdAt"))
                            .value_or(Clock::current().now().toLocalTime());
    return message;
}

bool SupportMessageModel::isFromCounterpart() const
{
    // Just these two roles give true; any other text gives false.
    return senderRole == QLatin1String("admin") || senderRole == QLatin1String("dealer");
}

}  // namespace vorna
