#pragma once

#include "core/user_type/active_role.h"

#include <utility>

namespace vorna::test {

// The signed-in user's role as the identity holder gives it, with the values set; an empty
// one reads as unknown.
class FakeActiveRole final : public ActiveRole
{
public:
    struct Values
    {
        UserType type = UserType::customer;
        QString phone = {};
        QString name = {};
        QString userId = {};
        QString linkedTo = {};
    };

    FakeActiveRole() = default;
    explicit FakeActiveRole(Values initial)
        : values(std::move(initial))
    {}

    UserType userType() const override { return values.type; }
    UserType displayUserType() const override { return values.type; }
    QString phoneNumber() const override { return values.phone; }
    QString name() const override { return values.name; }
    QString userId() const override { return values.userId; }
    QString isLinkedTo() const override { return values.linkedTo; }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
    void updateIsLinkedTo() override {}

    // A test may change them while the role is provided.
    Values values;
};

}  // namespace vorna::test
