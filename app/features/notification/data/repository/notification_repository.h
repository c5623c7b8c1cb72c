#pragma once

#include "features/notification/data/models/notification_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The inbox's REST calls; the client's failures reach the caller.
class NotificationRepository final : public ApiRepository<NotificationRepository>
{
public:
    static constexpr int kPageSize = 20;

    NotificationRepository() = default;

    // GET "/notifications" ?page=&limit=20: "items" (absent: none), "page" (absent: the
    // page asked for), "hasMore" (absent: false).
    QCoro::Task<NotificationPageResult> getNotificationPage(int page) const;
    // POST "/notifications/seen" {"all": true}.
    QCoro::Task<bool> seenAll() const;
    // POST "/notifications/seen" {"ids": [id]}.
    QCoro::Task<bool> seen(QString id) const;
};

}  // namespace vorna
