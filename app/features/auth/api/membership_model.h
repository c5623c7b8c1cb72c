#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QHash>
#include <QString>

namespace vorna {

// What a dealer grants a member: capability key to flag.
using Capabilities = QHash<QString, bool>;

// One membership of the user in a dealer, from the account document.
struct MembershipModel final
{
    QString membershipId;
    QString dealerId;
    // "owner", "manager" or "delivery" from the server.
    QString role;
    Capabilities capabilities;

    // Every field as text ("" when missing); capabilities by parseCapabilities.
    static MembershipModel fromMap(const nlohmann::ordered_json &map);
    // The entries of an object whose values are JSON booleans; anything else: empty.
    static Capabilities parseCapabilities(const nlohmann::ordered_json &value);

    bool operator==(const MembershipModel &) const = default;
};

}  // namespace vorna
