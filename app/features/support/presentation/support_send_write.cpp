/*
 * Posts a message and, when its answer was lost, looks for it in the thread. Both coroutines copy
 * the fields they need into locals before they suspend.
 */
#include "support_send_write.h"

namespace vorna {

QCoro::Task<SupportMessageModel> SupportSendWrite::send(WriteAttempt) const
{
    const SupportRepository messages = repository;
    co_return co_await messages.sendMessage(threadId, text);
}

QCoro::Task<std::optional<SupportMessageModel>> SupportSendWrite::readBack(WriteAttempt) const
{
    const SupportRepository messages = repository.fresh();
    const SupportRepository side = repository;
    const QString wanted = text;
    const QStringList known = knownIds;
    const std::vector<SupportMessageModel> thread = co_await messages.fetchMessages(threadId);
    for (const SupportMessageModel &message : thread) {
        // With known ids a and b, a message c with the wanted text matches, while an older a with
        // the same text does not. A message without an id cannot be told from an old one and is
        // skipped.
        if (side.isOwnMessage(message) && message.text == wanted && message.id &&
            !known.contains(*message.id))
            co_return message;
    }
    co_return std::nullopt;
}

}  // namespace vorna
