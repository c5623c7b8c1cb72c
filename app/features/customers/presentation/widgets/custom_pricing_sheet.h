#pragma once

#include "features/customers/data/models/customer_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;

// What the pricing sheet closes with, for each price: cleared (back to the dealer's usual
// one) or the whole rupees typed.
struct CustomPricingChange final
{
    std::optional<qint64> gasPrice{};
    bool clearGasPrice = false;
    std::optional<qint64> deliveryFee{};
    bool clearDeliveryFee = false;
};

// One customer's own gas rate and delivery fee, filled with the current ones. A blank field is
// the dealer's usual price; anything but whole rupees of 0 or more is refused with a message and
// keeps the sheet open, so that no price is left unchanged unseen.
class CustomPricingSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit CustomPricingSheet(CustomerModel customer, QWidget *parent = nullptr);

    CusTextForm *gasField() const { return m_gas; }
    CusTextForm *feeField() const { return m_fee; }
    CusButton *saveButton() const { return m_save; }

private:
    void submit();

    CustomerModel m_customer;
    CusTextForm *m_gas;
    CusTextForm *m_fee;
    CusButton *m_save;
};

}  // namespace vorna
