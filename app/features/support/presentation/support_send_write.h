#pragma once

#include "features/support/api/support_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QStringList>

#include <optional>

namespace vorna {

// A message the user sends to a thread, as a WriteIntent runs it. The platform takes no key:
// a lost answer is read back from the thread, where the message is one of the user's own
// with the same text that the thread did not hold when the send began.
struct SupportSendWrite final
{
    using Value = SupportMessageModel;

    SupportRepository repository;
    QString threadId;
    QString text;
    QStringList knownIds;

    QString figures() const { return threadId + u'\n' + text; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<SupportMessageModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<SupportMessageModel>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
