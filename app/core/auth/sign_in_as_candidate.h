#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// A user found by the administrator's search, to sign in as.
struct SignInAsCandidate final
{
    struct Membership
    {
        QString dealerName{};
        QString role{};

        bool operator==(const Membership &) const = default;
    };

    QString id{};
    QString name{};
    QString phone{};
    // Only for the JSON true.
    bool isAdmin = false;
    // Entries that are not maps are skipped.
    std::vector<Membership> memberships{};

    static SignInAsCandidate fromMap(const nlohmann::ordered_json &map);

    bool operator==(const SignInAsCandidate &) const = default;
};

}  // namespace vorna
