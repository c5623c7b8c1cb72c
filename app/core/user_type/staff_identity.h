#pragma once

#include <QString>

#include <functional>

namespace vorna {

// What a dealer's staff pages read of the signed-in user. The root widget provides it from
// the identity holder; each function answers the identity at the time of the call.
struct StaffIdentity final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    // The dealer of the active membership, or "".
    std::function<QString()> dealerId;
    std::function<QString()> userId;
    std::function<QString()> name;
    // True only when the active dealer grants the capability.
    std::function<bool(const QString &capability)> can;
};

}  // namespace vorna
