#pragma once

#include "features/setting/api/saved_address_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The saved addresses and the default among them.
struct SavedAddressesState final
{
    std::vector<SavedAddressModel> addresses;
    std::optional<QString> defaultAddressId;
    bool isLoading = false;
    std::optional<QString> errorCode;

    // None when the list is empty; else the address of defaultAddressId, or the first.
    std::optional<SavedAddressModel> defaultAddress() const;

    // {"addresses": [device forms], "defaultAddressId": text or null}; loading and the
    // error are not kept. Addresses that are not a list restore as the initial state.
    nlohmann::ordered_json toJson() const;
    static std::optional<SavedAddressesState> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const SavedAddressesState &) const = default;
};

}  // namespace vorna
