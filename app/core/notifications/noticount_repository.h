#pragma once

#include "unread_noti_count_response_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// GET "/notifications/unread-count"; the client's failures and a malformed answer
// (ModelFormatError) reach the caller.
class NoticountRepository final : public ApiRepository<NoticountRepository>
{
public:
    NoticountRepository() = default;

    QCoro::Task<UnreadNotiCountResponseModel> getUnreadNotiCount() const;
};

}  // namespace vorna
