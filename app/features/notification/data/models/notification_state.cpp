/*
 * Makes the inbox states and converts a loaded one to and from JSON. The factories fill only the
 * fields that belong to their status and leave the rest at their defaults. Reading back goes
 * through the success factory, so a restored inbox is a loaded one with no further page under way.
 */
#include "notification_state.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

using nlohmann::ordered_json;

namespace {

constexpr int kPlaceholderCount = 15;

}  // namespace

NotificationState NotificationState::loading()
{
    NotificationModel placeholder;
    placeholder.notification = QStringLiteral("this is a sample notification");
    // The target is derived once here and copied with the placeholder into all 15 items.
    placeholder.updateTarget();
    return {.status = Status::loading,
            .items = std::vector<NotificationModel>(kPlaceholderCount, placeholder)};
}

NotificationState NotificationState::success(std::vector<NotificationModel> items, bool hasMore,
                                             int currentPage, bool loadingMore)
{
    return {.status = Status::success,
            .items = std::move(items),
            .hasMore = hasMore,
            .currentPage = currentPage,
            .loadingMore = loadingMore};
}

NotificationState NotificationState::error(QString code)
{
    return {.status = Status::error, .code = std::move(code)};
}

// Looks at the items whatever the status is: loading placeholders count as unseen, and an empty
// list gives false.
bool NotificationState::hasUnseen() const
{
    return std::any_of(items.begin(), items.end(),
                       [](const NotificationModel &item) { return !item.seen; });
}

ordered_json NotificationState::toJson() const
{
    ordered_json list = ordered_json::array();
    for (const NotificationModel &item : items)
        list.push_back(item.toMap());
    return {
        {"NotificationModel", std::move(list)}, {"hasMore", hasMore}, {"currentPage", currentPage}};
}

// All or nothing: one list element that is not an object rejects the whole state, while missing
// fields inside an element are tolerated by fromMap. An absent "hasMore" means false, but one of
// another type, such as "yes", also rejects the state.
std::optional<NotificationState> NotificationState::fromJson(const ordered_json &json)
{
    const ordered_json *list = json_read::member(json, "NotificationModel");
    if (!list || !list->is_array())
        return std::nullopt;
    std::vector<NotificationModel> items;
    for (const ordered_json &element : *list) {
        if (!element.is_object())
            return std::nullopt;
        items.push_back(NotificationModel::fromMap(element));
    }
    const ordered_json *hasMore = json_read::member(json, "hasMore");
    if (hasMore && !hasMore->is_boolean())
        return std::nullopt;
    return success(std::move(items), hasMore && hasMore->get<bool>(),
                   int(json_read::strictInteger(json, "currentPage", 1)));
}

}  // namespace vorna
