/*
 * Shows the area requests of one status and moves a request to another. A load stores its status
 * before reading, so a later reload uses the latest one chosen. A move runs through the intent
 * kept for its request, and the list is read again only when the result is written.
 */
#include "admin_area_requests_cubit.h"

#include <algorithm>

namespace vorna {

namespace {

// A request's move to another status; a lost answer is settled by the list of that status.
struct TriageWrite final
{
    using Value = bool;

    AdminOpsRepository repository;
    QString id;
    QString status;

    QString figures() const { return status; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const AdminOpsRepository ops = repository;
        co_await ops.setAreaRequestTriage(id, status);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const AdminOpsRepository ops = repository.fresh();
        // Copied into the coroutine's frame because it is needed after the await, while id is
        // reached through this.
        const QString wanted = id;
        const std::vector<AdminAreaRequest> moved = co_await ops.areaRequests(status);
        if (std::ranges::any_of(moved, [&](const AdminAreaRequest &r) { return r.id == wanted; }))
            co_return true;
        // Not finding the request gives no value rather than false, so this never reports the move
        // as refused.
        co_return std::nullopt;
    }
};

}  // namespace

AdminAreaRequestsCubit::AdminAreaRequestsCubit(AdminOpsRepository repository)
    : AdminReadCubit(std::move(repository))
{}

QCoro::Task<void> AdminAreaRequestsCubit::reload(bool fresh)
{
    return reloadStatus(m_status, fresh);
}

QCoro::Task<void> AdminAreaRequestsCubit::reloadStatus(QString status, bool fresh)
{
    m_status = status;
    QCoro::Task<std::vector<AdminAreaRequest>> requests = reader(fresh).areaRequests(status);
    return show(listOf(std::move(requests), status), {.status = status});
}

// Carries the status by value beside the read, so the rows are labelled with the status they were
// asked for even if m_status has changed since.
QCoro::Task<AdminAreaRequestList>
AdminAreaRequestsCubit::listOf(QCoro::Task<std::vector<AdminAreaRequest>> requests, QString status)
{
    std::vector<AdminAreaRequest> items = co_await std::move(requests);
    co_return AdminAreaRequestList{.status = status, .items = std::move(items)};
}

QCoro::Task<WriteResult<bool>> AdminAreaRequestsCubit::setTriage(QString id, QString newStatus)
{
    const Owner owner = this->owner();
    TriageWrite write{.repository = repository(), .id = id, .status = newStatus};
    // Adding entries to a std::map moves none of the others, so this reference holds across the
    // await while other requests get intents.
    WriteIntent &intent = m_intents[id];
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    if (result.written()) {
        // Uses m_status as it is now, not newStatus: after a move out of "new", "new" is read
        // again unless another status was loaded meanwhile.
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
