#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;

// Asks how much the customer is paying towards the balance, filled with the balance; closes
// with a whole amount above 0 (a qint64) and, for anything else, stays open and says why.
class SettleIntentBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit SettleIntentBottomSheet(qint64 balance, QWidget *parent = nullptr);

    CusTextForm *amountField() const { return m_amount; }
    CusButton *confirmButton() const { return m_confirm; }
    // Empty while no amount was refused.
    QString errorText() const;

private:
    void confirm();

    CusTextForm *m_amount;
    CusButton *m_confirm;
    KitText *m_error = nullptr;
};

}  // namespace vorna
