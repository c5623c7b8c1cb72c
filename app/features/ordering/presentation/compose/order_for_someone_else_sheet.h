#pragma once

#include "order_for_someone_else_result.h"

#include "features/order/api/order_sheet_surface.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;
class IgnitingFlame;
class KitText;
class VornaInkWell;

// Asks whom an order is for and, optionally, at which of the customer's saved addresses
// (one the platform serves). Always opens empty; closes with the result on Confirm once
// both fields pass their checks.
class OrderForSomeoneElseSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit OrderForSomeoneElseSheet(QWidget *parent = nullptr);

    static QCoro::Task<std::optional<OrderForSomeoneElseResult>> show(QWidget *context);
    // Shows the sheet over page and keeps the recipient given on it in recipient, a member of
    // page; false when the sheet closes without one. Ends (OwnerGone) when page is gone by
    // then, recipient untouched.
    static QCoro::Task<bool> askRecipient(QWidget *page,
                                          std::optional<OrderForSomeoneElseResult> &recipient);

    CusTextForm *nameField() const { return m_name; }
    CusTextForm *phoneField() const { return m_phone; }
    VornaInkWell *addressRow() const { return m_addressRow; }
    CusButton *confirmButton() const { return m_confirm; }
    const std::optional<SavedAddressModel> &pickedAddress() const { return m_address; }
    bool isBusy() const { return m_busy; }

    // Whether the coverage at a "latitude,longitude" position is available; a text that is
    // not two numbers is not, without a request. A failed request throws.
    static QCoro::Task<bool> servesPosition(QString locationRaw);

private:
    void done();
    void refreshAddressRow();
    QCoro::Task<void> pickAddress();

    CusTextForm *m_name;
    CusTextForm *m_phone;
    VornaInkWell *m_addressRow;
    KitText *m_addressText;
    IgnitingFlame *m_addressFlame;
    CusButton *m_confirm;
    std::optional<SavedAddressModel> m_address;
    bool m_busy = false;
};

}  // namespace vorna
