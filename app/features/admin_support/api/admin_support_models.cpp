#include "admin_support_models.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminSupportThreadModel AdminSupportThreadModel::fromMap(const nlohmann::ordered_json &map)
{
    AdminSupportThreadModel thread;
    thread.threadId = json_read::text(map, "threadId");
    thread.kind = json_read::text(map, "kind");
    const nlohmann::ordered_json *user = json_read::member(map, "user");
    if (user && user->is_object())
        thread.name = json_read::text(*user, "name");
    thread.isStaff = json_read::trueOnly(map, "isStaff");
    thread.dealerName = json_read::text(map, "dealerName");
    const QString at = json_read::text(map, "lastMessageAt");
    if (!at.isEmpty())
        thread.lastMessageAt = parseUtcFromApi(at);
    thread.lastMessagePreview = json_read::text(map, "lastMessagePreview");
    thread.unreadForAdmin = json_read::trueOnly(map, "unreadForAdmin");
    return thread;
}

AdminSupportThreadListPage AdminSupportThreadListPage::fromMap(const nlohmann::ordered_json &map)
{
    AdminSupportThreadListPage page;
    page.items = json_read::objects(map, "items", &AdminSupportThreadModel::fromMap);
    page.page = json_read::truncatedInteger(map, "page").value_or(1);
    page.hasMore = json_read::trueOnly(map, "hasMore");
    page.unreadCount = json_read::truncatedInteger(map, "unreadCount").value_or(0);
    return page;
}

AdminSupportUserModel AdminSupportUserModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = json_read::text(map, "id"),
            .name = json_read::text(map, "name"),
            .phone = json_read::text(map, "phone")};
}

}  // namespace vorna
