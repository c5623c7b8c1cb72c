/*
 * Answers address-book calls by forwarding them to two cubits: m_current for the address in use,
 * m_saved for the list, its default and its loading flag. Nothing is cached, so a read gives the
 * cubit's state at that moment. Setting the default involves both cubits, and label text comes
 * from addressLabelDisplay() instead.
 */
#include "setting_address_book.h"

#include "address_cubit.h"
#include "address_label_display.h"
#include "saved_addresses_cubit.h"

#include <nlohmann/json.hpp>

namespace vorna {

SettingAddressBook::SettingAddressBook(AddressCubit &current, SavedAddressesCubit &saved)
    : m_current(current)
    , m_saved(saved)
{}

AddressState SettingAddressBook::currentAddress() const
{
    return m_current.state();
}

std::vector<SavedAddressModel> SettingAddressBook::savedAddresses() const
{
    return m_saved.state().addresses;
}

std::optional<SavedAddressModel> SettingAddressBook::defaultAddress() const
{
    return m_saved.state().defaultAddress();
}

bool SettingAddressBook::isLoading() const
{
    return m_saved.state().isLoading;
}

Subscription SettingAddressBook::listenSaved(std::function<void()> changed)
{
    // The new state is dropped on the way to the callback, so a listener reads savedAddresses() or
    // defaultAddress() again.
    return m_saved.listen(
        [changed = std::move(changed)](const SavedAddressesState &) { changed(); });
}

void SettingAddressBook::loadFromApi()
{
    m_saved.loadFromApi();
}

QCoro::Task<void> SettingAddressBook::reloadSaved()
{
    return m_saved.load(true);
}

Subscription SettingAddressBook::listenCurrent(std::function<void(const AddressState &)> changed)
{
    return m_current.listen(std::move(changed));
}

void SettingAddressBook::setCurrentAddress(const AddressState &address)
{
    // The address travels in its map form, the same entry the address editor uses after creating a
    // record.
    m_current.setFromMap(address.toMap());
}

void SettingAddressBook::setDefaultAddress(const QString &id)
{
    m_saved.setDefaultAddress(id, m_current);
}

QString SettingAddressBook::labelText(const QWidget *context, const QString &label) const
{
    return addressLabelDisplay(context, label);
}

}  // namespace vorna
