/*
 * Describes the member list as one of four states: not asked for, loading, loaded or failed. The
 * variant holds one at a time, so a reload drops the earlier list until the answer comes.
 */
#pragma once

#include "features/desk/api/dealer_member_model.h"

#include <QString>

#include <variant>
#include <vector>

namespace vorna {

struct DealerMembersInitial final
{
    bool operator==(const DealerMembersInitial &) const = default;
};
struct DealerMembersLoading final
{
    bool operator==(const DealerMembersLoading &) const = default;
};
struct DealerMembersLoaded final
{
    // May be empty: a dealer without members is loaded, not failed.
    std::vector<DealerMemberModel> members{};

    // The member with userId, or null.
    const DealerMemberModel *find(const QString &userId) const;

    bool operator==(const DealerMembersLoaded &) const = default;
};
struct DealerMembersError final
{
    // The code of the failed read.
    QString errorCode{};
    bool operator==(const DealerMembersError &) const = default;
};

using DealerMembersState = std::variant<DealerMembersInitial, DealerMembersLoading,
                                        DealerMembersLoaded, DealerMembersError>;

}  // namespace vorna
