#pragma once

#include "features/notification/data/models/notification_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The inbox as NotificationCubit holds it.
struct NotificationState final
{
    enum class Status { initial, loading, success, error };

    Status status = Status::initial;
    // Loading: the placeholders drawn as bones; success: the entries read so far.
    std::vector<NotificationModel> items{};
    bool hasMore = false;
    int currentPage = 0;
    bool loadingMore = false;  // a further page is being read
    QString code{};            // of an error

    static NotificationState loading();
    static NotificationState success(std::vector<NotificationModel> items, bool hasMore,
                                     int currentPage, bool loadingMore = false);
    static NotificationState error(QString code);

    bool isSuccess() const { return status == Status::success; }
    bool hasUnseen() const;

    // A success as {"NotificationModel": [...], "hasMore", "currentPage"}; other states are
    // not kept.
    nlohmann::ordered_json toJson() const;
    // A success; hasMore false and currentPage 1 when absent; none when unreadable.
    static std::optional<NotificationState> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const NotificationState &) const = default;
};

}  // namespace vorna
