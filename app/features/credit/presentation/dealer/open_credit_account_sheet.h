#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

namespace vorna {

class CusButton;
class CusTextForm;
class DealerCreditListCubit;

// Opens a credit account for a customer's phone, with an optional name, credit limit (pay
// later on) and rate per cylinder; closes with true once the account is opened. A phone that
// is no Nepal mobile number, or a limit or rate that is not whole rupees of 0 or more, sends
// nothing; a failed opening keeps what was typed.
class OpenCreditAccountSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    // list: the holder of the dealer's accounts, which opens it and reads the list again.
    explicit OpenCreditAccountSheet(DealerCreditListCubit &list, QWidget *parent = nullptr);

    CusTextForm *phoneField() const { return m_phone; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *limitField() const { return m_limit; }
    CusTextForm *rateField() const { return m_rate; }
    CusButton *openButton() const { return m_open; }
    bool isSubmitting() const { return m_submitting; }

private:
    QCoro::Task<void> submit();
    void setSubmitting(bool submitting);

    DealerCreditListCubit &m_list;
    CusTextForm *m_phone;
    CusTextForm *m_name;
    CusTextForm *m_limit;
    CusTextForm *m_rate;
    CusButton *m_open;
    bool m_submitting = false;
};

}  // namespace vorna
