#pragma once

#include "user_type.h"

#include <QString>

#include <optional>

namespace vorna {

// What pages outside the identity holder's feature read and change of the signed-in
// user's role. The identity holder is one; the root widget provides it as this.
class ActiveRole
{
public:
    virtual ~ActiveRole() = default;

    // The role the user works in.
    virtual UserType userType() const = 0;
    // The role the memberships give, shown in the interface.
    virtual UserType displayUserType() const = 0;
    virtual QString phoneNumber() const = 0;
    // The user's name; empty when unknown.
    virtual QString name() const { return {}; }
    // The signed-in user's id; empty when unknown.
    virtual QString userId() const { return {}; }
    // The dealer of the active membership; empty when there is none.
    virtual QString isLinkedTo() const { return {}; }
    // Makes type the active role; dealerId none keeps the dealer.
    virtual void setActiveUserType(UserType type, const std::optional<QString> &dealerId = {}) = 0;
    // Drops the dealer link and resolves the role again from the administrator flag alone
    // (admin when set, else customer).
    virtual void updateIsLinkedTo() = 0;
};

}  // namespace vorna
