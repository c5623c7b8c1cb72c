#pragma once

#include "saved_addresses_state.h"

#include "features/setting/api/saved_addresses_repository.h"

#include "core/bloc/persisted_cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

class AddressCubit;

// The saved addresses with the default among them, kept on the device under
// "SavedAddressesCubit". Only loadFromApi calls the server; the other operations are local.
class SavedAddressesCubit final : public PersistedCubit<SavedAddressesState>
{
public:
    explicit SavedAddressesCubit(SavedAddressesRepository repository = {},
                                 JsonFileStore *store = PersistedStateStore::current());

    // Replaces the list with the server's; the default is the first marked one, else the
    // first. A failure keeps the list and sets the error code. Overlapping loads each emit.
    void loadFromApi();
    // The same load for a page that waits for it; fresh reads past the memory cache (a
    // pull to refresh).
    QCoro::Task<void> load(bool fresh = false);
    // Appends the record and makes it the default.
    void addSavedAddress(const SavedAddressModel &model);
    // Replaces the records of its id; the default follows a record marked default.
    void updateSavedAddress(const SavedAddressModel &model);
    // Drops the records of id; a removed default passes to the first remaining record.
    void removeAddress(const QString &id);
    // Makes the record of id the default and the current address; an unknown id: nothing.
    void setDefaultAddress(const QString &id, AddressCubit &addressCubit);
    // A device-only record "<ms since epoch>_<count>"; the default when the list was empty.
    void addAddress(const AddressState &addressState);
    // The current address of earlier versions as the one saved address, when there is
    // none yet and it has valid coordinates.
    void migrateFromAddressState(const AddressState &addressState);
    void clearForLogout();

private:
    SavedAddressesRepository m_repository;
};

}  // namespace vorna
