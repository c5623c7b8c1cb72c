/*
 * Keeps the saved addresses and the default's id as one persisted state. Every operation copies
 * the state, changes the copy and emits it, so listeners see each change as a whole. The load
 * replaces the list with the server's answer, while the other operations work on the local copy
 * and leave any request to their caller. Choosing a default also passes the address on to the
 * AddressCubit given by the caller.
 */
#include "saved_addresses_cubit.h"

#include "address_cubit.h"

#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

SavedAddressesCubit::SavedAddressesCubit(SavedAddressesRepository repository, JsonFileStore *store)
    : PersistedCubit<SavedAddressesState>(SavedAddressesState{},
                                          QStringLiteral("SavedAddressesCubit"), store)
    , m_repository(std::move(repository))
{}

void SavedAddressesCubit::loadFromApi()
{
    launch(load());
}

QCoro::Task<void> SavedAddressesCubit::load(bool fresh)
{
    const Owner owner = this->owner();
    // Starts from the current state, so the known addresses stay visible while the load runs.
    SavedAddressesState loading = state();
    loading.isLoading = true;
    loading.errorCode.reset();
    emit(std::move(loading));
    // Kept as a named local because the awaited member coroutine works on this object until it
    // ends.
    const SavedAddressesRepository repository =
        (fresh ? m_repository.fresh() : m_repository).ownedBy(owner);
    auto addresses = co_await owner.attempt(repository.getSavedAddresses());
    // Read again after the wait: a local change may have been emitted meanwhile, and reusing the
    // earlier copy would undo it when the load fails.
    SavedAddressesState next = state();
    next.isLoading = false;
    if (!addresses) {
        next.errorCode = addresses.error().code();
        co_return emit(std::move(next));
    }
    next.errorCode.reset();
    next.addresses = std::move(addresses).value();
    // The server's mark wins over position: with A unmarked and B marked the default is B, with
    // neither marked it is A.
    const auto marked =
        std::find_if(next.addresses.begin(), next.addresses.end(),
                     [](const SavedAddressModel &address) { return address.isDefault; });
    if (marked != next.addresses.end())
        next.defaultAddressId = marked->id;
    else if (!next.addresses.empty())
        next.defaultAddressId = next.addresses.front().id;
    emit(std::move(next));
}

void SavedAddressesCubit::addSavedAddress(const SavedAddressModel &model)
{
    SavedAddressesState next = state();
    next.addresses.push_back(model);
    next.defaultAddressId = model.id;
    emit(std::move(next));
}

void SavedAddressesCubit::updateSavedAddress(const SavedAddressModel &model)
{
    SavedAddressesState next = state();
    bool found = false;
    // The loop runs to the end, so duplicates of an id are all replaced.
    for (SavedAddressModel &address : next.addresses) {
        if (address.id == model.id) {
            address = model;
            found = true;
        }
    }
    if (!found)
        return;
    // A record that is not marked default leaves the default id alone, even if it is the current
    // default.
    if (model.isDefault)
        next.defaultAddressId = model.id;
    emit(std::move(next));
}

void SavedAddressesCubit::removeAddress(const QString &id)
{
    SavedAddressesState next = state();
    std::erase_if(next.addresses,
                  [&id](const SavedAddressModel &address) { return address.id == id; });
    // Checked after the erase, so front() is a record that remains.
    if (next.defaultAddressId == id && !next.addresses.empty())
        next.defaultAddressId = next.addresses.front().id;
    emit(std::move(next));
}

void SavedAddressesCubit::setDefaultAddress(const QString &id, AddressCubit &addressCubit)
{
    const auto &addresses = state().addresses;
    const auto found =
        std::find_if(addresses.begin(), addresses.end(),
                     [&id](const SavedAddressModel &address) { return address.id == id; });
    if (found == addresses.end())
        return;
    // Copied before emitting, because found points into the state's list, which the emit replaces.
    const SavedAddressModel record = *found;
    SavedAddressesState next = state();
    next.defaultAddressId = record.id;
    emit(std::move(next));
    addressCubit.setFromMap(record.toAddressState().toMap());
}

void SavedAddressesCubit::addAddress(const AddressState &addressState)
{
    SavedAddressesState next = state();
    // The count is taken before the new record is appended: with two addresses saved at
    // 1700000000000 ms the id is "1700000000000_2".
    const QString id = QString::number(Clock::current().now().toMSecsSinceEpoch()) + u'_' +
                       QString::number(next.addresses.size());
    // Must be read before push_back, after which the list is never empty.
    const bool wasEmpty = next.addresses.empty();
    next.addresses.push_back(SavedAddressModel::fromAddressState(addressState, id));
    if (wasEmpty)
        next.defaultAddressId = id;
    emit(std::move(next));
}

void SavedAddressesCubit::migrateFromAddressState(const AddressState &addressState)
{
    if (!state().addresses.empty() || !GetSetStorage::hasValidCoordinates(addressState.locationRaw))
        return;
    addAddress(addressState);
    // addAddress has emitted by now, so this copy contains the new record and back() is valid.
    SavedAddressesState next = state();
    next.defaultAddressId = next.addresses.back().id;
    emit(std::move(next));
}

void SavedAddressesCubit::clearForLogout()
{
    emit(SavedAddressesState{});
}

}  // namespace vorna
