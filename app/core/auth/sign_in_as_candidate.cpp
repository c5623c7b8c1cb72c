/*
 * Reads one JSON map into a candidate, with a nested reader for each membership entry.
 */
#include "sign_in_as_candidate.h"

#include "core/network/json_read.h"

namespace vorna {

SignInAsCandidate SignInAsCandidate::fromMap(const nlohmann::ordered_json &map)
{
    using namespace json_read;
    // Designated initialisers must keep the order in which the header declares the fields.
    return {.id = text(map, "id"),
            .name = text(map, "name"),
            .phone = text(map, "phone"),
            .isAdmin = trueOnly(map, "isAdmin"),
            .memberships = objects(map, "memberships", [](const nlohmann::ordered_json &entry) {
                return Membership{.dealerName = text(entry, "dealerName"),
                                  .role = text(entry, "role")};
            })};
}

}  // namespace vorna
