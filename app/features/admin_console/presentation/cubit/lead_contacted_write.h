/*
 * Marks a lead contacted for a WriteIntent: send() makes the change, and readBack() looks the lead
 * up page by page when the answer was lost.
 */
#pragma once

#include "features/admin_console/api/admin_coverage_queue_repository.h"

#include "core/bloc/write_intent.h"

#include <algorithm>

namespace vorna {

// A lead marked contacted; a lost answer is settled by the lead as the leads now show it.
struct LeadContactedWrite final
{
    using Value = bool;

    AdminCoverageQueueRepository repository;
    QString id;

    QString figures() const { return id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const AdminCoverageQueueRepository leads = repository;
        co_await leads.markContacted(id);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // Past the cache, where the lead could still have its old state.
        const AdminCoverageQueueRepository leads = repository.fresh();
        const QString wanted = id;
        // The lead's page is not known, so the search starts at 1 and ends at the lead, at the
        // last page or at an empty one. A lead not found settles nothing.
        for (int page = 1;; ++page) {
            const AdminCoverageLeadPage read = co_await leads.list(page);
            const auto lead = std::ranges::find(read.items, wanted, &AdminCoverageLeadModel::id);
            if (lead != read.items.end())
                co_return lead->isContacted() ? std::optional<bool>(true) : std::nullopt;
            if (!read.hasMore || read.items.empty())
                co_return std::nullopt;
        }
    }
};

}  // namespace vorna
