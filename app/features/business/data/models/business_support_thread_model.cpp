/*
 * Makes a support thread from one JSON object, lifting the counterpart's name out of the nested
 * "user" object.
 */
#include "business_support_thread_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

BusinessSupportThreadModel BusinessSupportThreadModel::fromMap(const nlohmann::ordered_json &map)
{
    BusinessSupportThreadModel thread;
    thread.threadId = json_read::text(map, "threadId");
    thread.kind = json_read::text(map, "kind");
    thread.name = json_read::text(json_read::object(map, "user"), "name");
    // Only a non-empty string reaches the date parser; null, a number or "" leaves the time unset,
    // so a thread without messages still loads.
    const nlohmann::ordered_json *at = json_read::member(map, "lastMessageAt");
    if (at && at->is_string() && !at->get<std::string>().empty())
        thread.lastMessageAt = parseUtcFromApi(QString::fromStdString(at->get<std::string>()));
    thread.lastMessagePreview = json_read::text(map, "lastMessagePreview");
    thread.unread = json_read::trueOnly(map, "unread");
    return thread;
}

}  // namespace vorna
