/*
 * Holds one address as persisted state and changes it by emitting a new value, whole or in part.
 * The constructor restores the state first and then fills it from older key-value entries if it is
 * blank.
 */
#include "address_cubit.h"

#include "core/utils/get_set_storage.h"

#include <nlohmann/json.hpp>

namespace vorna {

AddressCubit::AddressCubit(const GetSetStorage *legacyStore, JsonFileStore *store)
    : PersistedCubit<AddressState>(AddressState{}, QStringLiteral("AddressCubit"), store)
{
    // A temporary passed here lives until the call returns, so the migration must not keep the
    // reference.
    migrateLegacyKeys(legacyStore ? *legacyStore : GetSetStorage());
}

void AddressCubit::migrateLegacyKeys(const GetSetStorage &legacyStore)
{
    // One of these three fields is enough to keep the restored address from being overwritten.
    const AddressState &current = state();
    if (!current.location.isEmpty() || !current.locationRaw.isEmpty() ||
        !current.addressStreet.isEmpty())
        return;
    nlohmann::ordered_json legacy = nlohmann::ordered_json::object();
    for (const char *key : {"location", "locationRaw", "addressStreet", "addressBuilding",
                            "addressFloor", "addressDetails"}) {
        if (const nlohmann::ordered_json *value = legacyStore.rawItem(QString::fromLatin1(key)))
            legacy[key] = *value;
    }
    const AddressState migrated = AddressState::fromMap(legacy);
    // Old entries need a place text or coordinates to count: a lone "addressFloor" leaves the
    // state as it is.
    if (migrated.location.isEmpty() && migrated.locationRaw.isEmpty())
        return;
    emit(migrated);
}

void AddressCubit::setFromMap(const nlohmann::ordered_json &map)
{
    // Without this check an empty map would replace the address with whatever fromMap makes of no
    // fields.
    if (!map.is_object() || map.empty())
        return;
    emit(AddressState::fromMap(map));
}

void AddressCubit::updateAddress(const QString &location, const QString &locationRaw)
{
    emit(state().copyWith(cleanLocationLabel(location), locationRaw));
}

void AddressCubit::clearForLogout()
{
    clear();
}

void AddressCubit::clear()
{
    emit(AddressState{});
}

}  // namespace vorna
