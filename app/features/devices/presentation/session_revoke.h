/*
 * Packs one sign-out as a write that can be sent and later checked: send() yields true once the
 * revoke call returns, and readBack() looks for the family in a newly read list.
 */
#pragma once

#include "features/devices/api/sessions_repository.h"

#include "core/bloc/write_intent.h"

#include <algorithm>

namespace vorna {

// Signing a family out. A lost answer is settled by whether the family is still listed.
struct SessionRevoke final
{
    using Value = bool;

    SessionsRepository repository;
    QString familyId;

    QString figures() const { return familyId; }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        // The copy lives in the coroutine's frame, so the repository lasts across the wait.
        const SessionsRepository sessions = repository;
        co_await sessions.revoke(familyId);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const SessionsRepository sessions = repository.fresh();
        const std::vector<SessionModel> listed = co_await sessions.list();
        const bool gone = std::none_of(listed.begin(), listed.end(), [this](const SessionModel &s) {
            return s.familyId == familyId;
        });
        // Absence proves the sign-out. A family still listed gives no value instead of false,
        // which leaves the outcome open.
        if (gone)
            co_return true;
        co_return std::nullopt;
    }
};

}  // namespace vorna
