/*
 * Keeps one dealer's member list and changes it through the server. Invite and revoke send the
 * change, reload by force and then call the afterChange hook, in that order. The list is never
 * edited locally; what is shown comes from a read.
 */
#include "dealer_members_cubit.h"

namespace vorna {

namespace {

// Gives loadMembers a finished task to return, since it is a plain function and not a coroutine.
QCoro::Task<void> alreadyLoaded()
{
    co_return;
}

}  // namespace

// The pointer leads into this state's own vector, so it is valid only while that state lives
// unchanged.
const DealerMemberModel *DealerMembersLoaded::find(const QString &userId) const
{
    for (const DealerMemberModel &member : members) {
        if (member.userId == userId)
            return &member;
    }
    return nullptr;
}

DealerMembersCubit::DealerMembersCubit(DealerMemberRepository repository)
    : Cubit(DealerMembersInitial{})
    , m_repository(std::move(repository))
{}

void DealerMembersCubit::setAfterChange(std::function<void(const QString &)> afterChange)
{
    m_afterChange = std::move(afterChange);
}

QCoro::Task<void> DealerMembersCubit::loadMembers(QString dealerId, bool forceRefresh)
{
    // Both tests are needed: the id outlives a later failed load, and a loaded list may be another
    // dealer's. With "d1" loaded, asking for "d2" reads again.
    if (!forceRefresh && std::holds_alternative<DealerMembersLoaded>(state()) &&
        m_loadedDealerId == dealerId)
        return alreadyLoaded();
    emit(DealerMembersLoading{});
    return read(forceRefresh ? m_repository.fresh() : m_repository, std::move(dealerId));
}

QCoro::Task<void> DealerMembersCubit::read(DealerMemberRepository repository, QString dealerId)
{
    const Owner owner = this->owner();
    auto reading = asApiFailure(repository.getMembers(dealerId));
    auto members = co_await owner.attempt(std::move(reading));
    if (!members)
        co_return emit(DealerMembersError{members.error().code()});
    // Set before the emit, so a listener to the new list already finds the matching dealer id.
    m_loadedDealerId = dealerId;
    emit(DealerMembersLoaded{std::move(members).value()});
}

QCoro::Task<void> DealerMembersCubit::invite(QString dealerId, QString phoneNumber, QString role)
{
    const Owner owner = this->owner();
    const DealerMemberRepository repository = m_repository.ownedBy(owner);
    auto sending = repository.invite(dealerId, std::move(phoneNumber), std::move(role));
    co_await owner.call(std::move(sending));
    auto reload = loadMembers(dealerId, true);
    co_await owner.call(std::move(reload));
    // A reload that fails ends in the error state instead of throwing, so the hook still runs for
    // a change the server took.
    changed(dealerId);
}

QCoro::Task<void> DealerMembersCubit::revoke(QString dealerId, QString userId)
{
    const Owner owner = this->owner();
    const DealerMemberRepository repository = m_repository.ownedBy(owner);
    auto sending = repository.revoke(dealerId, std::move(userId));
    co_await owner.call(std::move(sending));
    auto reload = loadMembers(dealerId, true);
    co_await owner.call(std::move(reload));
    changed(dealerId);
}

void DealerMembersCubit::changed(const QString &dealerId)
{
    // The hook is optional, and calling an empty std::function would throw.
    if (m_afterChange)
        m_afterChange(dealerId);
}

}  // namespace vorna
