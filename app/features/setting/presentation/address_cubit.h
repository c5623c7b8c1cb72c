#pragma once

#include "features/setting/api/address_state.h"

#include "core/bloc/persisted_cubit.h"

namespace vorna {

class GetSetStorage;

// The current delivery address, kept on the device under "AddressCubit". When nothing
// usable is restored it takes the address of earlier versions' key-value entries once.
class AddressCubit final : public PersistedCubit<AddressState>
{
public:
    // legacyStore null: the app's key-value store.
    explicit AddressCubit(const GetSetStorage *legacyStore = nullptr,
                          JsonFileStore *store = PersistedStateStore::current());

    // A map with at least one entry becomes the address; an empty map changes nothing.
    void setFromMap(const nlohmann::ordered_json &map);
    // The place text (cleaned) and coordinates; street, building, floor and details stay.
    void updateAddress(const QString &location, const QString &locationRaw);
    // Sign-out: the address belongs to the user who leaves.
    void clearForLogout();
    // No current address (the one it was is gone from the book).
    void clear();

private:
    void migrateLegacyKeys(const GetSetStorage &legacyStore);
};

}  // namespace vorna
