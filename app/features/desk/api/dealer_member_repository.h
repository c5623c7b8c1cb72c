#pragma once

#include "features/desk/api/dealer_member_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// A dealer's members. No state; failures reach the caller.
class DealerMemberRepository final : public ApiRepository<DealerMemberRepository>
{
public:
    DealerMemberRepository() = default;

    // GET "/dealers/:dealerId/members": the "items" that are objects (none when not a list).
    QCoro::Task<std::vector<DealerMemberModel>> getMembers(QString dealerId) const;
    // POST "/dealers/:dealerId/members/invite" {"phoneNumber", "role"}.
    QCoro::Task<void> invite(QString dealerId, QString phoneNumber, QString role) const;
    // POST "/dealers/:dealerId/members/:userId/revoke" without a body.
    QCoro::Task<void> revoke(QString dealerId, QString userId) const;
};

}  // namespace vorna
