#pragma once

#include "features/admin_support/api/admin_support_models.h"
#include "features/support/api/support_message_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// The administrators' side of the support conversations. A plain value; every failure of the
// client reaches the caller. Ids go as one encoded path segment each.
class AdminSupportRepository final : public ApiRepository<AdminSupportRepository>
{
public:
    static constexpr int kThreadPageLimit = 50;

    AdminSupportRepository() = default;

    // GET "/admin/support/threads" {"page", "limit"}, never from the memory cache.
    QCoro::Task<AdminSupportThreadListPage> threads(int page = 1,
                                                    int limit = kThreadPageLimit) const;
    // POST "/admin/support/threads" {"kind", "dealerId" when given, "targetUserId" when
    // given}: the new thread's id.
    QCoro::Task<QString> startThread(QString kind, std::optional<QString> dealerId = {},
                                     std::optional<QString> targetUserId = {}) const;
    // GET "/admin/support/users" {"q"}: the answer's "items".
    QCoro::Task<std::vector<AdminSupportUserModel>> searchUsers(QString query) const;
    // GET "/admin/support/threads/:threadId": the answer's "messages" (empty when missing or
    // not a list).
    QCoro::Task<std::vector<SupportMessageModel>> messages(QString threadId) const;
    // POST "/admin/support/threads/:threadId/messages" {"text"}: the stored message.
    QCoro::Task<SupportMessageModel> sendMessage(QString threadId, QString text) const;
};

}  // namespace vorna
