#pragma once

#include "dealer_members_state.h"

#include "features/desk/api/dealer_member_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace vorna {

// A dealer's members: one for the whole app (the desk's names and staff picker) and one per
// staff page. Remembers the dealer of its last successful load.
class DealerMembersCubit final : public Cubit<DealerMembersState>
{
public:
    explicit DealerMembersCubit(DealerMemberRepository repository = {});

    // Nothing when this dealer's members are loaded and forceRefresh is false; otherwise
    // loading, then the list or the error. A forced load reads past the client's memory.
    QCoro::Task<void> loadMembers(QString dealerId, bool forceRefresh = false);
    // Sends the change, then reloads by force (and runs afterChange, see below). A refused
    // change throws to the caller and reloads nothing.
    QCoro::Task<void> invite(QString dealerId, QString phoneNumber, QString role);
    QCoro::Task<void> revoke(QString dealerId, QString userId);

    // Called with the dealer id after each change this holder sent, so that the other
    // members holder (the app's or a staff page's) reloads too.
    void setAfterChange(std::function<void(const QString &dealerId)> afterChange);

    const QString &loadedDealerId() const { return m_loadedDealerId; }

private:
    QCoro::Task<void> read(DealerMemberRepository repository, QString dealerId);
    void changed(const QString &dealerId);

    DealerMemberRepository m_repository;
    QString m_loadedDealerId;
    std::function<void(const QString &)> m_afterChange;
};

}  // namespace vorna
