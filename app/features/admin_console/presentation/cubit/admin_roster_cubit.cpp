/*
 * Reads the agents' roster and returns a stuck order to dispatch. unassign() gives the write to
 * m_intent, and once that ends as written it reloads the roster before the caller gets the result,
 * so the rows are renewed by then. A return that ends otherwise leaves the shown state as it was.
 */
#include "admin_roster_cubit.h"

#include <algorithm>

namespace vorna {

namespace {

// The return of a stuck order; a lost answer is settled by the roster, where a returned
// order is stuck on no agent.
struct RosterReturnWrite final
{
    using Value = bool;

    AdminOpsRepository repository;
    std::optional<QString> dealerId;
    QString orderId;

    QString figures() const { return orderId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const AdminOpsRepository ops = repository;
        co_await ops.unassignOrder(orderId);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // Past the cache, since a roster kept from before the return would still show the order as
        // stuck.
        const AdminOpsRepository ops = repository.fresh();
        // Copied before the wait, so the loop after it does not reach back into this struct.
        const QString id = orderId;
        const std::vector<AdminRosterGroup> groups = co_await ops.roster(dealerId);
        for (const AdminRosterGroup &group : groups) {
            for (const AdminRosterAgent &agent : group.agents) {
                if (agent.stuckOrderId == id)
                    co_return std::nullopt;
            }
        }
        co_return true;
    }
};

}  // namespace

AdminRosterCubit::AdminRosterCubit(std::optional<QString> dealerId, AdminOpsRepository repository)
    : AdminReadCubit(std::move(repository))
    , m_dealerId(std::move(dealerId))
{}

QCoro::Task<void> AdminRosterCubit::reload(bool fresh)
{
    return show(reader(fresh).roster(m_dealerId));
}

bool AdminRosterCubit::isEmpty(const std::vector<AdminRosterGroup> &groups)
{
    // Also true when there are no groups at all.
    return std::ranges::all_of(groups, [](const AdminRosterGroup &g) { return g.agents.empty(); });
}

QCoro::Task<WriteResult<bool>> AdminRosterCubit::unassign(QString orderId)
{
    const Owner owner = this->owner();
    RosterReturnWrite write{.repository = repository(), .dealerId = m_dealerId, .orderId = orderId};
    WriteResult<bool> result = co_await m_intent.run(owner, std::move(write));
    if (result.written()) {
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
