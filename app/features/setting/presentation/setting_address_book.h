/*
 * Declares an AddressBook that stores no address data itself and passes its work on to the two
 * cubits it is given. Callers depend on the interface alone, so the cubits need no more than
 * forward declarations here.
 */
#pragma once

#include "features/setting/api/address_book.h"

namespace vorna {

class AddressCubit;
class SavedAddressesCubit;

// The address book over this feature's two holders.
class SettingAddressBook final : public AddressBook
{
public:
    SettingAddressBook(AddressCubit &current, SavedAddressesCubit &saved);

    AddressState currentAddress() const override;
    std::vector<SavedAddressModel> savedAddresses() const override;
    std::optional<SavedAddressModel> defaultAddress() const override;
    bool isLoading() const override;
    Subscription listenSaved(std::function<void()> changed) override;
    void loadFromApi() override;
    QCoro::Task<void> reloadSaved() override;
    Subscription listenCurrent(std::function<void(const AddressState &)> changed) override;
    void setCurrentAddress(const AddressState &address) override;
    void setDefaultAddress(const QString &id) override;
    QString labelText(const QWidget *context, const QString &label) const override;

private:
    // Held by reference and not owned: both cubits must outlive this object.
    AddressCubit &m_current;
    SavedAddressesCubit &m_saved;
};

}  // namespace vorna
