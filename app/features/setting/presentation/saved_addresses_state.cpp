/*
 * Holds the rules for choosing the default among the saved addresses and for carrying the list to
 * JSON and back.
 */
#include "saved_addresses_state.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

std::optional<SavedAddressModel> SavedAddressesState::defaultAddress() const
{
    if (addresses.empty())
        return std::nullopt;
    // An id that matches no address falls through to the first: default "b" with addresses "a" and
    // "c" gives "a".
    if (defaultAddressId) {
        for (const SavedAddressModel &address : addresses) {
            if (address.id == *defaultAddressId)
                return address;
        }
    }
    return addresses.front();
}

ordered_json SavedAddressesState::toJson() const
{
    ordered_json list = ordered_json::array();
    for (const SavedAddressModel &address : addresses)
        list.push_back(address.toMap());
    return {{"addresses", std::move(list)},
            {"defaultAddressId",
             defaultAddressId ? ordered_json(defaultAddressId->toStdString()) : ordered_json()}};
}

std::optional<SavedAddressesState> SavedAddressesState::fromJson(const ordered_json &json)
{
    const ordered_json *list = json_read::member(json, "addresses");
    // Without a proper list the stored default id is ignored too, since it would point at nothing.
    if (!list || !list->is_array())
        return SavedAddressesState{};
    SavedAddressesState state;
    state.addresses = json_read::objects(json, "addresses", &SavedAddressModel::fromMap);
    const QString defaultId = json_read::text(json, "defaultAddressId");
    // An empty text leaves the id unset, so defaultAddress() goes straight to the first address.
    if (!defaultId.isEmpty())
        state.defaultAddressId = defaultId;
    return state;
}

}  // namespace vorna
