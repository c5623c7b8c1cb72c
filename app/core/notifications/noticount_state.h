#pragma once

#include "unread_noti_count_response_model.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace vorna {

// The unread count as NoticountCubit holds it: nothing asked yet, the server's count, or
// a failed read.
struct NoticountState final
{
    enum class Status { initial, success, error };

    Status status = Status::initial;
    UnreadNotiCountResponseModel model{};  // of a success

    static NoticountState success(UnreadNotiCountResponseModel model)
    {
        return {.status = Status::success, .model = model};
    }
    static NoticountState error() { return {.status = Status::error, .model = {}}; }

    // What every bell shows: the count of a success, else 0.
    int count() const { return status == Status::success ? model.unreadCount : 0; }

    // A success as the model's map; none for anything that does not read as one.
    static std::optional<NoticountState> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const NoticountState &) const = default;
};

}  // namespace vorna
