#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// The role cards of other features that the profile page shows; provided above the page by
// the application, which joins the features that own them. Each is made under parent, whose
// texts it reads; a card left empty is not shown.
struct ProfileRoleCards final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    // The employing dealer of a staff member.
    std::function<QWidget *(const QString &dealerId, QWidget *parent)> employerCard{};
    // A platform administrator's access.
    std::function<QWidget *(QWidget *parent)> adminAccessCard{};
};

}  // namespace vorna
