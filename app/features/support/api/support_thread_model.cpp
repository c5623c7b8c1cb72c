/*
 * Builds one support thread from a JSON object, reading field by field through json_read.
 */
#include "support_thread_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna {

SupportThreadModel SupportThreadModel::fromMap(const nlohmann::ordered_json &map)
{
    SupportThreadModel thread;
    thread.threadId = json_read::text(map, "threadId");
    thread.kind = json_read::text(map, "kind");
    thread.dealerName = json_read::text(map, "dealerName");
    thread.lastMessagePreview = json_read::text(map, "lastMessagePreview");
    const QString at = json_read::text(map, "lastMessageAt");
    // Without a time the optional stays unset, so an empty text never reaches the parser.
    if (!at.isEmpty())
        thread.lastMessageAt = parseUtcFromApi(at);
    thread.unread = json_read::trueOnly(map, "unread");
    return thread;
}

}  // namespace vorna
