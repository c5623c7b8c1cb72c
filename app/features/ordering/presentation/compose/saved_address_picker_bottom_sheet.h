#pragma once

#include "features/order/api/order_sheet_surface.h"
#include "features/setting/api/saved_address_model.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vorna {

class AddressBook;
class VornaInkWell;

// What the saved-address picker closes with, besides nothing (dismissed).
struct SavedAddressPick final
{
    enum class Kind { address, notServed, checkFailed };
    Kind kind = Kind::address;
    // For Kind::address.
    std::optional<SavedAddressModel> address{};
};

// Picks one of the customer's saved addresses for an order placed for someone else: it asks
// canDeliverTo about the address's position first and closes with the address when it is
// served, else with notServed, or checkFailed when the check failed. It changes nothing.
class SavedAddressPickerBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    // Answers, later, whether the platform delivers to a "latitude,longitude" position; a
    // failure throws.
    using CanDeliverTo = std::function<QCoro::Task<bool>(QString locationRaw)>;

    static const SavedAddressPick notServed;
    static const SavedAddressPick checkFailed;

    explicit SavedAddressPickerBottomSheet(CanDeliverTo canDeliverTo, QWidget *parent = nullptr);

    // Opens the picker over context's window, at most 60 % of it high.
    static QCoro::Task<std::optional<SavedAddressPick>> show(QWidget *context,
                                                             CanDeliverTo canDeliverTo);

    bool isBusy() const { return m_busy; }
    std::vector<VornaInkWell *> tiles() const { return m_tiles; }
    VornaInkWell *saveAddressRow() const { return m_saveRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildTiles();
    QCoro::Task<void> onAddressTap(SavedAddressModel address);
    QCoro::Task<void> saveAddress();
    void setBusy(bool busy);

    CanDeliverTo m_canDeliverTo;
    AddressBook &m_book;
    bool m_busy = false;
    QVBoxLayout *m_list;
    std::vector<VornaInkWell *> m_tiles;
    VornaInkWell *m_saveRow;
    QWidget *m_busyLayer;
    Subscription m_subscription;
};

}  // namespace vorna
