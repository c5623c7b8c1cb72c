#pragma once

#include "features/setting/api/address_state.h"
#include "features/setting/api/saved_address_model.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vorna {

// What pages of other features use of the current delivery address and the saved
// addresses, whose holders belong to this feature. The root provides it.
class AddressBook
{
public:
    virtual ~AddressBook() = default;

    virtual AddressState currentAddress() const = 0;
    // The saved addresses in the book's order.
    virtual std::vector<SavedAddressModel> savedAddresses() const = 0;
    // The default address, else the first; none for an empty book.
    virtual std::optional<SavedAddressModel> defaultAddress() const = 0;
    virtual bool isLoading() const = 0;
    // changed is called on every new state of the saved addresses while the result lives.
    virtual Subscription listenSaved(std::function<void()> changed) = 0;
    // GET "/addresses" into the book, not awaited.
    virtual void loadFromApi() = 0;
    // The same read past the memory cache, for a page that waits for it (a pull to refresh).
    virtual QCoro::Task<void> reloadSaved() = 0;
    // changed is called with every new current delivery address while the result lives.
    virtual Subscription listenCurrent(std::function<void(const AddressState &)> changed) = 0;
    // The current delivery address becomes address (nothing for an empty one).
    virtual void setCurrentAddress(const AddressState &address) = 0;
    // Local only: the address of id becomes the default and the current delivery address.
    virtual void setDefaultAddress(const QString &id) = 0;
    // "Home", "Work", "Other" for the known labels, else the label itself.
    virtual QString labelText(const QWidget *context, const QString &label) const = 0;
};

}  // namespace vorna
