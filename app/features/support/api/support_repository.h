#pragma once

#include "features/support/api/support_message_model.h"
#include "features/support/api/support_thread_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The signed-in user's own support threads. A plain value; every failure of the client
// reaches the caller. Ids go as one encoded path segment each.
//
// ofDealer addresses the messages of a dealer's threads instead (with customers, staff and
// the platform), under "/dealers/:dealerId/support/threads/:threadId/messages", where the
// dealer's own messages are those whose sender is "dealer".
class SupportRepository final : public ApiRepository<SupportRepository>
{
public:
    SupportRepository() = default;
    static SupportRepository ofDealer(QString dealerId);

    // The dealer whose threads these are; empty for the user's own.
    const QString &dealerId() const { return m_dealerId; }
    // Whether message was written by this side of the thread.
    bool isOwnMessage(const SupportMessageModel &message) const;

    // GET "/me/support/threads": the answer's "items" (empty when missing or not a list);
    // an element that is not an object fails the call.
    QCoro::Task<std::vector<SupportThreadModel>> fetchThreads() const;
    // GET "/me/support/threads/:threadId/messages": the answer's "messages" (empty when
    // missing or not a list).
    QCoro::Task<std::vector<SupportMessageModel>> fetchMessages(QString threadId) const;
    // POST {"text": text} to the thread's messages: the stored message.
    QCoro::Task<SupportMessageModel> sendMessage(QString threadId, QString text) const;

private:
    QString messagesPath(const QString &threadId) const;

    QString m_dealerId;
};

}  // namespace vorna
