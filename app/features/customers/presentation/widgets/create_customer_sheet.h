#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;

// What the create-customer sheet closes with: the ten-digit mobile number, the trimmed name
// and address ("" when left blank).
struct NewCustomer final
{
    QString phone{};
    QString name{};
    QString address{};
};

// Asks for a new customer's phone, name and address; closes with a NewCustomer once the phone
// reads as a Nepal mobile number, and otherwise says so and keeps what was typed.
class CreateCustomerSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit CreateCustomerSheet(QWidget *parent = nullptr);

    CusTextForm *phoneField() const { return m_phone; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *addressField() const { return m_address; }
    CusButton *createButton() const { return m_create; }

private:
    void submit();

    CusTextForm *m_phone;
    CusTextForm *m_name;
    CusTextForm *m_address;
    CusButton *m_create;
};

}  // namespace vorna
