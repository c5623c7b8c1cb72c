#pragma once

#include "features/support/api/support_message_model.h"
#include "features/support/api/support_thread_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The signed-in user's own support threads. A plain value; every failure of the client
// reaches the caller. Ids go as one encoded path segment each.
class SupportRepository final : public ApiRepository<SupportRepository>
{
public:
    SupportRepository() = default;

    // GET "/me/support/threads": the answer's "items" (empty when missing or not a list);
    // an element that is not an object fails the call.
    QCoro::Task<std::vector<SupportThreadModel>> fetchThreads() const;
    // GET "/me/support/threads/:threadId/messages": the answer's "messages" (empty when
    // missing or not a list).
    QCoro::Task<std::vector<SupportMessageModel>> fetchMessages(QString threadId) const;
    // POST {"text": text} to the thread's messages: the stored message.
    QCoro::Task<SupportMessageModel> sendMessage(QString threadId, QString text) const;
};

}  // namespace vorna
